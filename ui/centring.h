#pragma once

#include <QPoint>
#include <QSize>
#include <cmath>

// The top-left corner that centres a window of `window` size on a screen of `screen`
// size, each half taken to the nearest pixel with halves going to the even neighbour.
[[nodiscard]] inline QPoint CentredOrigin(QSize screen, QSize window) {
  const auto half = [](int difference) {
    return static_cast<int>(std::nearbyint(difference / 2.0));
  };
  return {half(screen.width() - window.width()), half(screen.height() - window.height())};
}
