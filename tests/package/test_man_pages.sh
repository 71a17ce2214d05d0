#!/bin/sh
# SPDX-License-Identifier: MIT
# A man page names everything its program's --help names: read from the
# --help output itself, so a new option, command, key or file in --help fails
# this test until the man page has it too.
#
#   test_man_pages.sh PROGRAM MAN_PAGE
#
# What is read from --help:
#   options   every --word;
#   commands  the first word of each line indented by two spaces in a block
#             whose heading line speaks of "commands" and ends with ":";
#   keys      the words after "is one of" (that line and the lines indented
#             deeper that follow), and in a paragraph that starts with, or
#             has, "Keys:" every word that starts with a capital letter (not
#             the first word of a sentence), such as Space, Z, F11, Alt+Enter;
#   files     words ending in .ini, .txt, .png or .json, and paths from ~/.
# In the man page (formatted with groff) options, commands and keys must be
# in bold, files anywhere in the text (~/ may be written $HOME/). Every
# --option of the man page must be in --help as well.
set -eu
program=$1 page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$program")
fail=0
missing() { echo "FAIL: $(basename "$page") lacks the $1 '$2' of $name --help" >&2; fail=1; }

"$program" --help >"$work/help" || { echo "FAIL: $name --help exited with $?" >&2; exit 1; }

# The page as text, on long lines, with bold runs between \001 and \002.
LC_ALL=C groff -man -Tascii -rLL=250n -rHY=0 "$page" 2>"$work/groff.err" |
  LC_ALL=C sed -e 's/_\x08//g' -e 's/\(.\)\x08\1/\x01\1\x02/g' -e 's/\x02\x01//g' >"$work/marked"
[ ! -s "$work/groff.err" ] || { echo "FAIL: groff: $(cat "$work/groff.err")" >&2; exit 1; }
tr -d '\001\002' <"$work/marked" >"$work/text"
# Every bold word, one a line (runs split at spaces, commas, brackets and |).
LC_ALL=C grep -o "$(printf '\001')[^$(printf '\002')]*" "$work/marked" | tr -d '\001' |
  tr ' ,;()[]|' '\n\n\n\n\n\n\n\n' | sed -e 's/\.$//' -e '/^$/d' | sort -u >"$work/bold"
bold() { grep -qxF -- "$1" "$work/bold"; }

# Options, both ways.
grep -o -- '--[a-z][a-z-]*' "$work/help" | sort -u >"$work/help-options"
while read -r option; do bold "$option" || missing option "$option"; done <"$work/help-options"
grep -o -- '--[a-z][a-z-]*' "$work/text" | sort -u | while read -r option; do
  grep -qxF -- "$option" "$work/help-options" ||
    { echo "FAIL: $(basename "$page") names $option, which $name --help does not" >&2; echo x >>"$work/stale"; }
done
[ ! -e "$work/stale" ] || fail=1

# Commands.
awk '/[Cc]ommands/ && /:$/ { inside = 1; next }
     inside && /^[^ ]/ { inside = 0 }
     inside && /^  [a-z]/ { print $1 }' "$work/help" | sort -u >"$work/commands"
while read -r command; do bold "$command" || missing command "$command"; done <"$work/commands"

# Keys: the lists after "is one of"...
awk '/is one of/ { sub(/.*is one of/, ""); print; list = 1; next }
     list && /^   / { print; next }
     { list = 0 }' "$work/help" | tr ' ,' '\n\n' | sed '/^$/d' | sort -u >"$work/keys"
# ... and the capitalised words of the "Keys:" paragraph.
awk 'BEGIN { RS = ""; } /Keys:/ { sub(/.*Keys:/, ""); print }' "$work/help" |
  tr '\n' ' ' | sed 's/\([.!?]\) \+[A-Za-z0-9+]*/\1 /g' |
  tr -c 'A-Za-z0-9+\n' ' ' | tr ' ' '\n' | grep -E '^([A-Z]|F[0-9])' >>"$work/keys" || true
sort -u -o "$work/keys" "$work/keys"
while read -r key; do bold "$key" || missing key "$key"; done <"$work/keys"

# Files.
{ grep -oE '[A-Za-z0-9_./-]+\.(ini|txt|png|json)\b' "$work/help" || true
  grep -oE '~/[A-Za-z0-9_./-]*[A-Za-z0-9_]' "$work/help" || true; } | sort -u >"$work/files"
while read -r file; do
  home=\$HOME/${file#\~/}
  grep -qF -- "$file" "$work/text" || grep -qF -- "$home" "$work/text" || missing file "$file"
done <"$work/files"

[ "$fail" -eq 0 ] || exit 1
echo "ok: $(basename "$page") names the $(wc -l <"$work/help-options") options," \
     "$(wc -l <"$work/commands") commands, $(wc -l <"$work/keys") keys and" \
     "$(wc -l <"$work/files") files of $name --help"
