// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The URL of the animation window's page in `folder` (a program folder, ending
// in its separator): "file://", the folder and "purzel.htm", joined as they are.
// Nothing is added, converted or escaped, so blanks, non-ASCII letters, '#' and
// '%' of the folder stay in the text; WebView::navigate reads such a file
// URL back as a path.
QString pageUrl(const QString &folder);
