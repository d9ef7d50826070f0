# The device manager programs ("devwatch.exe") of this root, by process id.
managers() {
  local p
  for p in $(pgrep -x devwatch.exe || true); do
    tr '\0' '\n' 2>/dev/null < "/proc/$p/environ" | grep -qx "LUMARO_ROOT=$LUMARO_ROOT" && echo "$p"
  done
  return 0
}

# A manager an earlier step started takes the device off line as it leaves,
# which a step that registers anew would meet as a communication error: the
# root's managers are ended, and waited for (10 s at most).
end_managers() {
  local p
  for p in $(managers); do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 50); do
    [[ -z "$(managers)" ]] && return 0
    sleep 0.2
  done
  return 0
}
