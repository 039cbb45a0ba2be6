// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tirval {

enum class ControlKind { Label, TextBox, Frame, OptionButton, PushButton };
enum class Alignment { Left, Right, Centre };

// System colours a control may ask for instead of the toolkit's standard ones.
enum class SystemColour {
    Standard,       // the toolkit's own colour for the control's kind
    ButtonFace,     // system colour 15, the face of 3-D elements
    ActiveCaption,  // system colour 2, the active window's title bar
};

// One control of a form, as the form is built: geometry in twips from the top-left corner of
// its container (the window's client area, or a frame's outer corner); fonts are Arial with the
// Cyrillic character set. Fields left out of a record take the defaults below.
struct ControlRecord {
    std::string_view name = {};
    ControlKind kind = ControlKind::Label;
    std::string_view container = {};  // empty: the window itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tabIndex = 0;  // ascending Tab order among the controls that take focus
    int stack = 0;     // smaller lies above among overlapping siblings
    std::string_view caption = {};  // a text box's initial text; UTF-8
    double points = 9.75;
    bool bold = false;
    Alignment alignment = Alignment::Left;  // labels only
    bool visible = true;
    bool selected = false;  // option buttons only
    bool wordWrap = false;  // labels only
    SystemColour background = SystemColour::Standard;
    SystemColour foreground = SystemColour::Standard;
    bool border = true;  // text boxes only: false draws the box without its border
    std::string_view captionOf = {};  // labels only: the box this label names while it is shown
    // Text boxes only: the read-out, which the program writes and no person fills in; a screen
    // reader comes to it after the controls a person works with.
    bool readOut = false;
    // What a screen reader says of the control beside its caption: a grade button's column
    // heading, what the read-out holds.
    std::string_view description = {};
    std::string_view accessibleName = {};  // frames only: spoken name when there is no caption
};

struct FormRecord {
    std::string_view name = {};
    std::string_view title = {};
    int clientWidth = 0;  // twips
    int clientHeight = 0;
};

inline constexpr int twipsPerPixel = 15;  // at 96 dots per inch

// The face of every control's font, on every front end.
inline constexpr std::string_view fontFace = "Arial";

}  // namespace tirval
