// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The program's fixed media file names, spelt exactly as the program folder
// holds them: the files that the windows read by name and that the media check
// looks for. The keys' own names come from resolveKey, the region sounds from
// the tables of SoundRegions.
namespace MediaNames {

// The space key's picture and sound.
QString smileyPicture();
QString smileySound();

// The number of colouring pages, and the page numbered `number`, 1 to pageCount.
inline constexpr int pageCount = 9;
QString colouringPage(int number);

// The animation window's web page and the tune it plays over and over.
QString animationPage();
QString animationTune();

} // namespace MediaNames
