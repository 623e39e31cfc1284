#pragma once

class QWidget;

// Hint timing for the whole application, in milliseconds: the delay before a control's
// hint shows, and how long it stays. The time applies to every control of `window`;
// the delay applies to every window.
void ApplyHintTiming(QWidget* window, int beforeMs, int hideMs);
