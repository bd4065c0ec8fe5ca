// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/displayscreen.h"

#include <xcb/xcb.h>

std::optional<QSize> DisplayScreen::size()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    int number = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &number);
    std::optional<QSize> result;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
            if (i == number) {
                result = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
                break;
            }
        }
    }
    xcb_disconnect(connection);
    return result;
}
