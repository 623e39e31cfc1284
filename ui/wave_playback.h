#pragma once

#include <QString>
#include <cstdint>

class TWave;

// Listening to and looking into the wave held by a TWave, through the platform's player and
// message box. The player keeps its own copy of an image, so the wave may be reloaded at once.

// Reduces the image in place at `level` (0 to 7) without a footer and plays the result from
// memory, whatever the reduction's outcome: a refused width plays the image unchanged.
void TestPlay(TWave& wave, std::uint8_t level);
// Starts playing the whole image from memory and returns at once.
void PlayImage(const TWave& wave);
// Rescans the image, measures its silent runs and shows the property report in a box;
// returns when the box is closed. The image itself is left as it is.
void ShowProperty(TWave& wave, const QString& caption = {});
