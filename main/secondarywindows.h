#pragma once

// What the main window needs of the program's other windows: it opens the
// colouring book and the animation window and puts the book away again, without
// knowing their classes.
class SecondaryWindows {
public:
    virtual ~SecondaryWindows() = default;
    virtual void showPalette() = 0;
    virtual void showColouringBook() = 0;
    virtual void closePalette() = 0;
    virtual void closeColouringBook() = 0;
    // Shows the animation window modally; returns when it has closed.
    virtual void showAnimationModal() = 0;
};
