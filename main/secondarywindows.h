#pragma once

// What the main window needs of the program's other windows: it opens the
// colouring book and the animation window and puts the book away again, without
// knowing their classes.
class SecondaryWindows {
public:
    virtual ~SecondaryWindows() = default;
    virtual void ShowPalette() = 0;
    virtual void ShowMalbuch() = 0;
    virtual void ClosePalette() = 0;
    virtual void CloseMalbuch() = 0;
    // Shows the animation window modally; returns when it has closed.
    virtual void ShowAniFormModal() = 0;
};
