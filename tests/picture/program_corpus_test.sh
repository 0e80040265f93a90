#!/usr/bin/env bash
# program_corpus_test.sh: reads the committed screenshots of other programs' Sudoku windows (GNOME's, KDE's) as PNG, as JPEG and scaled, each against the cells its program saved.
#
# Usage: program_corpus_test.sh <read_picture> <corpus folder> [picture...]. The corpus
# folder holds the pictures and answers.txt (a picture's file name and its 81 cells a
# line), made by remake_program_pictures.sh; the pictures named after the folder are left
# out (ones the reader does not read yet), and said so. Each picture is read as it is, as
# a JPEG at quality 75, and scaled by 0.75 and 1.5.
set -euo pipefail
reader=$1
corpus=$2
shift 2
command -v convert >/dev/null || { echo "ImageMagick's convert is not installed"; exit 77; }
. "$(dirname "$0")/program_shots.sh"
start_work

left_out=" $* "
while read -r picture answer; do
    case $picture in '#'* | '') continue ;; esac
    if [[ $left_out == *" $picture "* ]]; then
        echo "LEFT OUT $picture" >&2
        continue
    fi
    echo "$corpus/$picture $answer"
done <"$corpus/answers.txt" | check_pictures "$reader" jpeg 0.75 1.5
