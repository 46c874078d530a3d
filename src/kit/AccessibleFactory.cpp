#include "kit/AccessibleFactory.h"

#include <algorithm>
#include <vector>

namespace AccessibleFactory {

void installOnce(QAccessible::InterfaceFactory factory)
{
    // Widgets live on the UI thread only, and so does this list.
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) != installed.end())
        return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

}
