#pragma once

#include <QImage>

// The picture of the key G: a child's face and shoulders, laid out on the key's
// region table, so each part lies inside its own region: the curly hair, the
// ears (the right one seen almost edge on, as the head turns a little), eyes,
// nose, mouth, chin, rosy cheeks, the forehead under the fringe, and the
// shoulders, the left one raised.
class FacePicture {
public:
    static constexpr int Width = 460;
    static constexpr int Height = 500;

    static QImage draw();
};
