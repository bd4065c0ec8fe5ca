// SPDX-FileCopyrightText: 2026 The Purzelbunt developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "speech.h"

#include "keycard.h"

namespace {

// A calm, friendly voice for words; the animals use voices of their own.
constexpr int TalkPitch = 55;
constexpr int TalkSpeed = 125;

} // namespace

QList<Speech> Speech::all()
{
    QList<Speech> speech;
    for (const KeyCard &card : KeyCard::all()) {
        for (const QString &name : card.fileNames())
            speech.append({name + QStringLiteral(".wav"), card.speech, TalkPitch, TalkSpeed});
    }

    const auto say = [&](const char *file, const char *text, int pitch = TalkPitch, int speed = TalkSpeed) {
        speech.append({QString::fromUtf8(file), QString::fromUtf8(text), pitch, speed});
    };
    say("g.wav", "G wie Gesicht.");
    say("i.wav", "I wie Instrumente.");
    say("t.wav", "T wie Tiere.");

    say("haare.wav", "Haare");
    say("ohr.wav", "Ohr");
    say("auge.wav", "Auge");
    say("nase.wav", "Nase");
    say("mund.wav", "Mund");
    say("kinn.wav", "Kinn");
    say("wange.wav", "Wange");
    say("stirn.wav", "Stirn");
    say("schulter.wav", "Schulter");

    // The bird chirps from the synthesiser; every other animal calls in words.
    say("cat.wav", "Miau, miau!", 90, 120);
    say("dog.wav", "Wau, wau!", 25, 150);
    say("rooster.wav", "Kikeriki!", 90, 170);
    say("cow.wav", "Muuuh!", 5, 70);
    say("frog.wav", "Quak, quak!", 35, 140);
    say("horse.wav", "Wie-hie-hie-hie!", 80, 190);

    say("smiley.wav", "Hallo! Ich bin Purzelbunt! Drück eine Taste!", 60, 130);
    return speech;
}
