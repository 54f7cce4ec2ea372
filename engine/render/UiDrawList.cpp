/*
 * Holds the single quad list shared by all callers of Frame(), built on first use.
 */
#include "engine/render/detail/UiDrawList.h"

namespace engine {

UiDrawList& UiDrawList::Frame() {
    static UiDrawList list;
    return list;
}

}  // namespace engine
