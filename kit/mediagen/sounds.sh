#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the media kit's sounds into a folder: the spoken words with espeak-ng's
# German voice (the list comes from mediagen), and the instruments, the bird
# and the tune of the animation window synthesised with sox. Every file is mono,
# 16-bit, 22050 Hz, at the kit's loudness (see finish). sox runs repeatable (-R:
# fixed seeds for its noise) and without dither (-D), so silence stays exact
# zeros and the tune loops cleanly.
#   sounds.sh <mediagen program> <output folder>
set -euo pipefail
mediagen=$1
out=$2
rate=22050
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sox from nothing: synth <file> <effects...>
synth() {
  local file=$1
  shift
  sox -R -D -n -r "$rate" -c 1 -b 16 "$file" "$@"
}

# The kit's loudness. Every sound is brought to one integrated loudness (EBU R 128,
# measured by mediagen), so words, instruments and the bird sound equally loud,
# unless its true peak would then pass the ceiling: such a sound is set as loud
# as the ceiling allows instead, so no sample clips.
target_lufs=-18
ceiling_dbtp=-1

# Brings a sound to the kit's format and loudness: <in> <out> [effects...]
finish() {
  local in=$1 target=$2
  shift 2
  # The effects first, into 32-bit floats, so the level is set on the finished
  # sound and rounded to 16 bits once.
  sox -R -D "$in" -r "$rate" -c 1 -e floating-point -b 32 "$work/finished.wav" "$@"
  local measured lufs peak gain
  measured=$("$mediagen" loudness "$work/finished.wav")
  read -r lufs peak <<<"$measured"
  gain=$(awk -v l="$lufs" -v p="$peak" -v t="$target_lufs" -v c="$ceiling_dbtp" \
    'BEGIN { g = t - l; if (p + g > c) g = c - p; printf "%.2f", g }')
  sox -R -D "$work/finished.wav" -e signed-integer -b 16 "$target" gain "$gain"
}

# A part of a length in seconds: part <seconds> <factor>
part() {
  awk -v s="$1" -v f="$2" 'BEGIN { printf "%.4f", s * f }'
}

# Joins sound files one after the other: <out> <in...>
join() {
  local target=$1
  shift
  sox -R -D "$@" "$target"
}

# ---- Spoken words: every line is file, pitch, speed and text.
"$mediagen" speech >"$work/speech.tsv"
while IFS=$'\t' read -r file pitch speed text; do
  espeak-ng -v de -p "$pitch" -s "$speed" -w "$work/raw.wav" "$text"
  # Cut the voice's silence at both ends, keeping a short breath after the end.
  finish "$work/raw.wav" "$out/$file" silence 1 0.01 0.1% reverse silence 1 0.01 0.1% reverse pad 0 0.1
done <"$work/speech.tsv"

# ---- The bird: three rising chirps and a falling trill.
synth "$work/chirp.wav" synth 0.09 sine 2600-4300 fade h 0.01 0 0.04
synth "$work/gap.wav" trim 0 0.07
synth "$work/trill.wav" synth 0.45 sine 4200-2800 tremolo 22 90 fade h 0.02 0 0.15
join "$work/bird.wav" "$work/chirp.wav" "$work/gap.wav" "$work/chirp.wav" "$work/gap.wav" \
  "$work/chirp.wav" "$work/gap.wav" "$work/trill.wav"
finish "$work/bird.wav" "$out/bird.wav"

# ---- Instruments. A note is made by note <file> <seconds> <sox synth tones...>;
# several tones are mixed into one channel.
note() {
  local file=$1 length=$2
  shift 2
  local tones=$(( $# / 2 ))
  sox -R -D -n -r "$rate" -c "$tones" -b 16 "$work/tones.wav" synth "$length" "$@"
  sox -R -D "$work/tones.wav" -c 1 "$file" remix - fade q 0.004 0 "$(part "$length" 0.6)"
}

# Double bass: a plucked walking line.
parts=()
i=0
for pitch in A1 A1 E2 A2 G2 E2 A1; do
  note "$work/bass$i.wav" 0.32 pluck "$pitch" pluck "$pitch"
  parts+=("$work/bass$i.wav")
  i=$((i + 1))
done
note "$work/bassend.wav" 0.9 pluck A1 pluck A1
join "$work/bass.wav" "${parts[@]}" "$work/bassend.wav"
finish "$work/bass.wav" "$out/bass.wav" lowpass 1200 bass +6

# Horns: a fanfare of trumpets and saxophone, two slightly detuned saw tones each.
parts=()
i=0
for entry in "C4 0.16" "C4 0.16" "C4 0.16" "E4 0.32" "G4 0.32" "E4 0.16" "G4 0.16" "C5 0.9"; do
  read -r pitch length <<<"$entry"
  note "$work/horn$i.wav" "$length" sawtooth "$pitch" sawtooth "$pitch+0.08"
  parts+=("$work/horn$i.wav")
  i=$((i + 1))
done
join "$work/horns.wav" "${parts[@]}"
finish "$work/horns.wav" "$out/Horns.wav" lowpass 2400 overdrive 6 tremolo 5.5 15 gain -6 reverb 25

# Electric guitar: three distorted power chords and a long last one.
parts=()
i=0
for entry in "E2 B2 E3 0.28" "E2 B2 E3 0.28" "G2 D3 G3 0.28" "A2 E3 A3 0.5" "E2 B2 E3 1.2"; do
  read -r root fifth octave length <<<"$entry"
  note "$work/guitar$i.wav" "$length" pluck "$root" pluck "$fifth" pluck "$octave"
  parts+=("$work/guitar$i.wav")
  i=$((i + 1))
done
join "$work/guitar.wav" "${parts[@]}"
finish "$work/guitar.wav" "$out/Guitar.wav" overdrive 25 20 lowpass 3500 gain -6 reverb 30

# Acoustic guitar: a G chord and a C chord strummed down, string by string.
strum() { # strum <out> <seconds> <six pitches>
  local file=$1 length=$2
  shift 2
  sox -R -D -n -r "$rate" -c 6 -b 16 "$work/strings.wav" synth "$length" \
    pluck "$1" pluck "$2" pluck "$3" pluck "$4" pluck "$5" pluck "$6" fade q 0 0 0.3 \
    delay 0 0.025 0.05 0.075 0.1 0.125
  sox -R -D "$work/strings.wav" -c 1 "$file" remix -
}
strum "$work/strum1.wav" 0.8 G2 B2 D3 G3 B3 G4
strum "$work/strum2.wav" 0.8 C3 E3 G3 C4 E4 G4
strum "$work/strum3.wav" 1.4 G2 B2 D3 G3 B3 G4
join "$work/acguitar.wav" "$work/strum1.wav" "$work/strum2.wav" "$work/strum3.wav"
finish "$work/acguitar.wav" "$out/AcGuitar.wav" gain -6 reverb 20

# Piano: a rising and falling tune, each note a struck tone with two softer
# overtones, an octave and a twelfth up. Pitches are semitones from A4 (sox's %n).
parts=()
i=0
for entry in "-9 0.25" "-5 0.25" "-2 0.25" "3 0.5" "-2 0.25" "-5 0.25" "-9 0.9"; do
  read -r pitch length <<<"$entry"
  synth "$work/f.wav" synth "$length" sine "%$pitch"
  synth "$work/o.wav" synth "$length" sine "%$((pitch + 12))"
  synth "$work/t.wav" synth "$length" sine "%$((pitch + 19))"
  sox -R -D -m -v 0.6 "$work/f.wav" -v 0.3 "$work/o.wav" -v 0.12 "$work/t.wav" "$work/piano$i.wav" \
    fade q 0.003 0 "$(part "$length" 0.85)"
  parts+=("$work/piano$i.wav")
  i=$((i + 1))
done
join "$work/piano.wav" "${parts[@]}"
finish "$work/piano.wav" "$out/Piano.wav" gain -6 reverb 30

# Drums: bass drum, snare and hi-hat in a little groove with a crash at its end.
step=0.18
synth "$work/kick.wav" synth "$step" sine 150-40 fade q 0.002 0 0.14
synth "$work/snare.wav" synth "$step" whitenoise gain -8 highpass 400 lowpass 6000 fade q 0.001 0 0.16
synth "$work/hat.wav" synth 0.06 whitenoise gain -8 highpass 7000 fade q 0.001 0 0.055 pad 0 0.12
synth "$work/crash.wav" synth 1.3 whitenoise gain -8 highpass 3500 fade q 0.002 0 1.25
sox -R -D -m "$work/crash.wav" "$work/kick.wav" "$work/crashkick.wav"
d=$work
join "$work/drums.wav" "$d/kick.wav" "$d/hat.wav" "$d/snare.wav" "$d/hat.wav" "$d/kick.wav" "$d/kick.wav" \
  "$d/snare.wav" "$d/hat.wav" "$d/snare.wav" "$d/snare.wav" "$d/crashkick.wav"
finish "$work/drums.wav" "$out/Drums.wav"

# ---- The animation window's tune: a cheerful melody over bass and drums, played
# twice, first plucked, then as a soft square tone. Every note lasts whole eighths
# of 0.2 s (4410 samples) and fades to silence inside its own length, so the
# tune ends where it began and loops without a click.
eighth=0.2
declare -A degree=([C]=-9 [D]=-7 [E]=-5 [F]=-4 [G]=-2 [A]=0 [B]=2)

# voice <out> <timbre> <tokens...>: a note name (C5) starts a note, "-" holds it
# one eighth longer, "r" rests one eighth.
voice() {
  local target=$1 timbre=$2
  shift 2
  local tokens=("$@" end) files=() pitch="" length=0 n=0 token
  for token in "${tokens[@]}"; do
    if [ "$token" = "-" ]; then
      length=$((length + 1))
      continue
    fi
    if [ "$length" -gt 0 ]; then
      local seconds file="$work/v$n.wav"
      seconds=$(part "$length" "$eighth")
      if [ "$pitch" = r ]; then
        synth "$file" trim 0 "$seconds"
      else
        local semitones=$(( degree[${pitch:0:1}] + 12 * (${pitch:1} - 4) ))
        # shellcheck disable=SC2086 # the timbre is a list of effects
        synth "$file" synth "$seconds" ${timbre/NOTE/%$semitones} fade q 0.005 0 "$(part "$seconds" 0.35)"
      fi
      files+=("$file")
      n=$((n + 1))
    fi
    pitch=$token
    length=1
  done
  join "$target" "${files[@]}"
}

melody=(
  C5 E5 G5 E5 C6 - G5 -    A5 - F5 A5 C6 - A5 -
  G5 F5 E5 D5 B4 - D5 -    C5 E5 G5 - C5 - r r
  E5 G5 C6 G5 E5 G5 C6 -   F5 A5 C6 A5 F5 - A5 -
  G5 A5 B5 G5 D5 - G5 F5   E5 D5 C5 - - - r r
)
bassline=(
  C3 - G2 - C3 - G2 -   F2 - C3 - F2 - C3 -
  G2 - D3 - G2 - D3 -   C3 - G2 - C3 - C3 -
)
voice "$work/melody1.wav" "pluck NOTE" "${melody[@]}"
voice "$work/melody2.wav" "square NOTE gain -10 lowpass 1800" "${melody[@]}"
voice "$work/bassline.wav" "pluck NOTE gain -6 lowpass 900" "${bassline[@]}" "${bassline[@]}" "${bassline[@]}" "${bassline[@]}"

# Drums, eighth by eighth: bass drum on the beats 1 and 3, snare on 2 and 4,
# a soft hi-hat on every eighth.
synth "$work/tk.wav" synth "$eighth" sine 150-45 fade q 0.002 0 0.15
synth "$work/ts.wav" synth "$eighth" whitenoise gain -14 highpass 500 lowpass 5000 fade q 0.002 0 0.17
synth "$work/th.wav" synth 0.05 whitenoise gain -20 highpass 8000 fade q 0.002 0 0.045 pad 0 0.15
sox -R -D -m "$work/tk.wav" "$work/th.wav" "$work/tkh.wav"
sox -R -D -m "$work/ts.wav" "$work/th.wav" "$work/tsh.wav"
bar=("$work/tkh.wav" "$work/th.wav" "$work/tsh.wav" "$work/th.wav" "$work/tkh.wav" "$work/th.wav" "$work/tsh.wav" "$work/th.wav")
beats=()
for _ in $(seq 16); do beats+=("${bar[@]}"); done
join "$work/beat.wav" "${beats[@]}"

join "$work/melody.wav" "$work/melody1.wav" "$work/melody2.wav"
sox -R -D -m -v 0.5 "$work/melody.wav" -v 0.4 "$work/bassline.wav" -v 0.3 "$work/beat.wav" "$work/tune.wav"
finish "$work/tune.wav" "$out/web.wav"
