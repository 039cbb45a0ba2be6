#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the tests by planting the faults of scripts/mutations.txt one at a time in a scratch
# copy of the working tree, rebuilding and running the quick tests: every fault no test catches
# is reported. The working tree is not touched. Takes a while: one incremental build and one run
# of the quick tests per fault.
#   scripts/mutate.sh                  every fault in the list
#   scripts/mutate.sh ID|REGEX ...     only the faults with this id, or whose id, file or
#                                      'breaks' text matches the regular expression
#   scripts/mutate.sh --windows        the faults of the Windows program (tree: windows), each
#                                      tried by the Windows stage's tests under Wine
#   scripts/mutate.sh --check          only check that each entry still fits the code
#   scripts/mutate.sh --keep           keep the scratch copy and its build for a look
#   scripts/mutate.sh --help           the other options
# Exit status: 0 all caught, 1 a fault survived or an entry is stale, 2 the unchanged tree does
# not build or pass, or the list cannot be read.
set -euo pipefail
exec python3 "$(dirname "$0")/lib/mutate.py" "$@"
