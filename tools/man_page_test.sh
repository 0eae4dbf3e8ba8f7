#!/usr/bin/env bash
# The man page renders without a single warning on the terminals man uses (UTF-8 and
# plain ASCII) and names the version being built.
# Usage: man_page_test.sh PAGE VERSION
set -euo pipefail
page=$1
version=$2

for device in utf8 ascii; do
  warnings=$(groff -man -ww -z -T"$device" "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "man_page_test: warnings on $device:" >&2
    echo "$warnings" >&2
    exit 1
  fi
done
if ! grep -q "^\.TH BEAM-HEADINGS 1 .*\"beam-headings $version\"" "$page"; then
  echo "man_page_test: the .TH line does not name version $version" >&2
  exit 1
fi
echo "man_page_test: $page renders cleanly"
