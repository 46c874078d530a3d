#pragma once

class MergeTargetList;

// What a screen reader reads of the merge candidates: a list of radio buttons, the
// chosen one carrying the focus while the list holds the keyboard, since the rows
// take none of their own and the reader would otherwise hear only "Merge into".
namespace MergeTargetAccessible {

// Call once the list has its rows.
void follow(MergeTargetList *list);

}
