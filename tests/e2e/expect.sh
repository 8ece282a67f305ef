# The end-to-end scripts' checks: `expect DESCRIPTION COMMAND...` counts and
# prints one line a check. With EXPECT_STDERR naming a file, a failed check
# also shows the start of what the program wrote there.
passed=0
failed=0
expect() {  # description, command...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
    if [ -n "${EXPECT_STDERR:-}" ] && [ -s "$EXPECT_STDERR" ]; then
      sed 's/^/  stderr: /' "$EXPECT_STDERR" | head -5
    fi
  fi
}
