#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Exposes each divider of a SegmentBar to assistive technology as a grip named
// after the two pieces it separates.
namespace SegmentBarAccessible {
// Registered once, by the first bar.
void install();
}
