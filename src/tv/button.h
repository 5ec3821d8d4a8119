// Push button: a title with a hot letter that sends its command.
#pragma once

#include "tv/view.h"

#include <string>

namespace tv {

// Button flags.
inline constexpr std::uint8_t bfNormal = 0x00;
inline constexpr std::uint8_t bfDefault = 0x01;

class Button : public View {
public:
    Button(const Rect& bounds, std::string tildeTitle, std::uint16_t command, std::uint8_t flags);

    const std::string& title() const { return title_; }
    std::uint16_t command() const { return command_; }
    std::uint8_t flags() const { return flags_; }
    // True while Enter would press this button.
    bool isDefault() const { return amDefault_; }
    bool isPressedDown() const { return down_; }

    // Sends the command (after a cmRecordHistory broadcast to the owner).
    virtual void press();

    void draw(Canvas& canvas) override;
    // Space when focused; Alt+hot letter; the plain letter in the post-process phase;
    // cmDefault while default; a mouse press and release inside it.
    void handleEvent(Event& event) override;
    // A normal button takes over the default role while it has the focus.
    void setState(std::uint16_t flags, bool enable) override;

private:
    void makeDefault(bool enable);
    std::string title_;
    std::uint16_t command_;
    std::uint8_t flags_;
    bool amDefault_;
    bool down_ = false;
};

} // namespace tv
