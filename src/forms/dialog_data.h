// Dialogs as constant data: every control with its place, in insertion order. The
// builder (dialog_builder.h) turns them into framework views.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

// A rectangle in the owner's coordinates; right and bottom are exclusive.
struct Bounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

// What a button does: Ok sends cmOK, Cancel sends cmCancel.
enum class ButtonAction : std::uint8_t { Ok, Cancel };

enum class ControlKind : std::uint8_t { StaticText, Button, InputLine, Label, RadioButtons };

// One control of a dialog. Controls are inserted in the order they are listed: that is the
// Tab order and the order of the dialog's data block (input lines: their texts; radio
// buttons: the chosen index); the last selectable one inserted holds the focus.
// A label is linked to the control inserted just before it.
struct ControlData {
    ControlKind kind = ControlKind::StaticText;
    Bounds bounds{};
    std::string_view text{};                   // static text, label or button title
    ButtonAction action = ButtonAction::Ok;    // buttons
    bool isDefault = false;                    // buttons: Enter presses it
    int maxLength = 0;                         // input lines
    bool numeric = false;                      // input lines converted with ReadNumber
    std::uint16_t helpCtx = 0;                 // radio buttons carry their own
    std::span<const std::string_view> items{}; // radio buttons, in order
};

constexpr ControlData PlaceStaticText(Bounds bounds, std::string_view text) {
    return {.kind = ControlKind::StaticText, .bounds = bounds, .text = text};
}
constexpr ControlData PlaceButton(Bounds bounds, std::string_view title, ButtonAction action,
                                  bool isDefault) {
    return {.kind = ControlKind::Button,
            .bounds = bounds,
            .text = title,
            .action = action,
            .isDefault = isDefault};
}
constexpr ControlData PlaceInputLine(Bounds bounds, int maxLength, bool numeric) {
    return {.kind = ControlKind::InputLine,
            .bounds = bounds,
            .maxLength = maxLength,
            .numeric = numeric};
}
constexpr ControlData PlaceLabel(Bounds bounds, std::string_view text) {
    return {.kind = ControlKind::Label, .bounds = bounds, .text = text};
}
constexpr ControlData PlaceRadioButtons(Bounds bounds, std::span<const std::string_view> items,
                                        std::uint16_t helpCtx) {
    return {
        .kind = ControlKind::RadioButtons, .bounds = bounds, .helpCtx = helpCtx, .items = items};
}

// The controls of several lists, one after the other, as one list.
template <std::size_t... N>
constexpr std::array<ControlData, (N + ...)>
JoinControls(const std::array<ControlData, N>&... parts) {
    std::array<ControlData, (N + ...)> all{};
    std::size_t next = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(next)),
      next += parts.size()),
     ...);
    return all;
}

// A dialog built entirely from constant data. Bounds are desktop coordinates.
struct DialogData {
    std::string_view title{};
    Bounds bounds{};
    std::uint16_t helpCtx = 0;
    std::span<const ControlData> controls{};
};

// A static text whose wording is known only at run time.
struct PlacedLine {
    Bounds bounds{};
    std::string text{};
    friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
};

// A dialog with computed lines: the lines are inserted first, then dialog.controls.
struct DialogContent {
    DialogData dialog{};
    std::vector<PlacedLine> lines{};
};

} // namespace kestrova
