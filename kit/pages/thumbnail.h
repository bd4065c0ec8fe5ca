// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// The 48 x 48 button picture of a page: the page's lines thickened so that they
// survive the reduction, then scaled down smoothly. Format_RGB32, which the
// bitmap writer stores with 24 bits per pixel.
QImage thumbnailOf(const QImage &page);
