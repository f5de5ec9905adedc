#pragma once

#include <cstdint>

// The colours looks by attribute, the circles and the legend give to values (0x00BBGGRR).

// The colour of the index-th of several values told apart by colour alone: Okabe and Ito's
// colours, which people with any kind of colour blindness tell apart, then Paul Tol's muted
// ones, then hues a golden angle apart, so that no two indexes share a colour.
uint32_t QualitativeColour(int index);

// The colour of a missing value ("na"), or of a person in no circle.
constexpr uint32_t kMissingColour = 0x00BBBBBB;

// A point of the sequential gradient from the lowest (at 0) to the highest value (at 1): the
// viridis ramp, dark purple to yellow, whose lightness rises steadily and which reads the same
// to colour-blind eyes and in grey print. Outside 0..1 the nearest end.
uint32_t SequentialColour(double at);

// The colour of a step of time since the last contact (0 within 2 weeks … 5 over a year, 6 never):
// green for recent, through yellow and orange, to red for long ago; grey for never.
uint32_t SinceContactColour(int step);

// How light the colour looks, 0 to 255 (Rec. 709 weights).
double Luminance(uint32_t colour);

// Each channel of the colour at of the way from a to b (0..1).
uint32_t MixColours(uint32_t a, uint32_t b, double at);
