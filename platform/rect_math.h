// Rectangle algebra that the window system and GDI share: whether a rectangle is empty, the
// intersection and the bounding union of two, and whether one holds another. An empty rectangle
// (right <= left or bottom
// <= top) adds nothing to a union; an empty intersection is {0, 0, 0, 0}.
#pragma once

#include <windows.h>

#include <algorithm>

namespace rect_math {

inline bool rect_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT rect_intersect(const RECT& a, const RECT& b) {
    RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    return rect_empty(r) ? RECT{0, 0, 0, 0} : r;
}

inline RECT rect_union(const RECT& a, const RECT& b) {
    if (rect_empty(a)) {
        return b;
    }
    if (rect_empty(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Whether every pixel of `inner` lies in `outer`; true for an empty `inner` inside it.
inline bool rect_contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

}  // namespace rect_math
