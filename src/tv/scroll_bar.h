// Scroll bar: vertical when one column wide, horizontal otherwise.
#pragma once

#include "tv/view.h"

#include <climits>

namespace tv {

// Glyphs of the two kinds of bar.
inline constexpr std::uint8_t sbUpArrow = 0x1E;
inline constexpr std::uint8_t sbDownArrow = 0x1F;
inline constexpr std::uint8_t sbLeftArrow = 0x11;
inline constexpr std::uint8_t sbRightArrow = 0x10;
inline constexpr std::uint8_t sbTrack = 0xB1;
inline constexpr std::uint8_t sbThumb = 0xFE;

// Position of the thumb (1 .. length-2) on a bar of the given length (at least 3).
int thumbPosition(int value, int minValue, int maxValue, int length);
// Value for the thumb at position pos (1 .. length-2), the inverse of thumbPosition.
int valueAtPosition(int pos, int minValue, int maxValue, int length);

class ScrollBar : public View {
public:
    explicit ScrollBar(const Rect& bounds);

    int value = 0;
    int minValue = 0;
    int maxValue = 0;
    int pageStep = 1;
    int arrowStep = 1;

    bool vertical() const { return size().x == 1; }

    // Clamps the value into [min, max] (max is raised to min when below it), redraws,
    // and broadcasts cmScrollBarChanged to the owner when the value changed.
    void setParams(int aValue, int aMin, int aMax, int aPageStep, int aArrowStep);
    void setValue(int aValue);
    void setRange(int aMin, int aMax);
    void setStep(int aPageStep, int aArrowStep);

    void draw(Canvas& canvas) override;
    // Mouse: arrows step by the arrow step, the track by the page step, the thumb drags;
    // the wheel steps by the arrow step. Keys, when it receives them (focused, or as a
    // window's post-process bar): its direction's arrows; PgUp/PgDn (vertical) or
    // Ctrl-Left/Right and Home/End (horizontal); a focused bar also Home/End or PgUp/PgDn.
    void handleEvent(Event& event) override;

    // Where the thumb is drawn now (along the bar).
    int thumbPos() const;
    int length() const;

private:
    enum class Part : std::uint8_t { ArrowBack, ArrowForward, PageBack, PageForward, Thumb };
    Part partAt(int p) const; // p: position along the bar
    int stepOf(Part part) const;
    static constexpr int noTarget = INT_MIN;
    // The value a key asks for, noTarget when the key is not the bar's.
    int keyTarget(KeyCode key, bool focused) const;
    int along(Point local) const { return vertical() ? local.y : local.x; }
};

} // namespace tv
