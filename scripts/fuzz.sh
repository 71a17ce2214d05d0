# SPDX-License-Identifier: MIT
# Runs every fuzz target that BUILD/fuzzers.txt lists ("name seed-folder..."),
# all at once, each for SECONDS, and prints one line per target: executions,
# edges covered and findings. New inputs go to BUILD/corpus-<name> (the seeds
# in fuzz/corpus stay as they are); findings go to BUILD/findings/. The status
# is 1 when any target found something.
#
#   fuzz.sh BUILD SECONDS [MAX_LEN]
set -u
build=$1
seconds=$2
max_len=${3:-8192}
mkdir -p "$build/findings"
pids=
while read -r name seeds; do
  [ -n "$name" ] || continue
  mkdir -p "$build/corpus-$name"
  # shellcheck disable=SC2086  # the seed folders are separate words
  "$build/bin/$name" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$build/corpus-$name" $seeds \
    >"$build/$name.log" 2>&1 &
  pids="$pids $!"
done <"$build/fuzzers.txt"
status=0
for pid in $pids; do wait "$pid" || status=1; done
while read -r name seeds; do
  [ -n "$name" ] || continue
  log="$build/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  edges=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | sed 's/cov: //')
  found=$(ls "$build/findings" | grep -c "^$name-")
  echo "$name: ${runs:-?} executions, ${edges:-?} edges, $found findings (log: $log)"
done <"$build/fuzzers.txt"
exit $status
