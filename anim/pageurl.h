// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The URL of the animation window's page: "purzel.htm" looked up in the media
// layers over the kit in `folder` (a program folder, ending in its separator),
// the first layer's file; with none, the kit's own name all the same, for the
// browser to say it is missing. "file://" and the path are joined as they are:
// nothing is added, converted or escaped, so blanks, non-ASCII letters, '#' and
// '%' of the folder stay in the text; WebView::navigate reads such a file URL
// back as a path.
//
// The engine opens the file itself, and opening a FIFO would block it: the file
// is opened through MediaFile first, and a page that is there but is no regular
// file raises FileOpenError instead of being handed over.
QString pageUrl(const QString &folder);
