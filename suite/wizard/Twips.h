#pragma once

#include <cmath>

namespace panelory {

// Twips to pixels at 15 twips per pixel, a half rounded to even.
inline int toPixels(double twips) { return static_cast<int>(std::nearbyint(twips / 15.0)); }

}  // namespace panelory
