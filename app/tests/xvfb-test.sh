#!/bin/sh
# Runs a test program on an X server of its own (Xvfb), with the xcb platform. xvfb-run -a takes
# the first free display from the number given; starting from a number of this process's own
# keeps two runs started together from reaching for the same display.
QT_QPA_PLATFORM=xcb exec xvfb-run -a -n $((100 + $$ % 800)) \
  -s "-screen 0 1600x1200x24 -nolisten tcp" "$@"
