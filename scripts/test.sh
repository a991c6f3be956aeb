#!/usr/bin/env bash
# Installs what is missing, builds both builds, and runs every test under Wine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
"$here/build.sh"
exec "$here/run-tests.sh"
