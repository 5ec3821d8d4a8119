// Test support: the help contexts a menu tree uses.
#pragma once

#include "tv/menu.h"

#include <cstdint>
#include <set>

namespace kestrova::support {

// The help context of every item and submenu of items, at any depth (rules have none).
inline void CollectMenuContexts(const tv::MenuList& items, std::set<std::uint16_t>& contexts) {
    for (const tv::MenuItem& item : items) {
        if (item.isRule()) continue;
        contexts.insert(item.helpCtx);
        CollectMenuContexts(item.submenu, contexts);
    }
}

} // namespace kestrova::support
