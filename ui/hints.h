#pragma once

class QWidget;

// Hint timing for the whole application, in milliseconds: the delay before a control's
// hint shows, and how long it stays. Applies to every control of `window` that has a
// hint; the delay applies to every window.
void ApplyHintTiming(QWidget* window, int beforeMs, int hideMs);
