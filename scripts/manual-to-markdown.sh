#!/usr/bin/env bash
# Writes a manual page as Markdown on standard output, for reading on the web:
#   manual-to-markdown.sh PAGE
# It knows the few requests this project's pages use: .TH .SH .SS .PP .TP .IP .RS .RE .nf .fi
# .br .BR and the escapes \fB \fI \fR \fP \- \e \& \(aq \(dq \(bu \(em \(en. Bold text is
# literal text, so it becomes code; italic stays italic. Anything else is an error, so that a
# page cannot drift away from what its Markdown shows.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PAGE" >&2; exit 2; }
awk '
function fail(message) { printf "%s:%d: %s\n", FILENAME, FNR, message > "/dev/stderr"; failed = 1; exit 1 }

# The text of a line with its escapes resolved: code spans and emphasis in running text,
# plain characters in a literal block. A font that runs on to the next line (mode) is closed
# at the end of this one and opened again there.
function inline(s, literal,    out, i, c, n, f, name) {
  out = literal ? "" : open_font(mode)
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c != "\\") {
      if (!literal && mode != "B" && index("*_[]<>`\\", c) > 0) out = out "\\"
      out = out c
      continue
    }
    n = substr(s, i + 1, 1); i++
    if (n == "f") {
      f = substr(s, i + 1, 1); i++
      if (literal) continue
      if (f == "B" || f == "I") {
        out = out close_font(mode)
        mode = f
        out = out (f == "B" ? "`" : "*")
      } else if (f == "R" || f == "P") {
        out = out close_font(mode); mode = ""
      } else fail("unknown font \\f" f)
    } else if (n == "-") out = out "-"
    else if (n == "e") out = out ((literal || mode == "B") ? "\\" : "\\\\")
    else if (n == "&") out = out ""
    else if (n == "(") {
      name = substr(s, i + 1, 2); i += 2
      if (name == "aq") out = out "\047"
      else if (name == "dq") out = out "\""
      else if (name == "bu") out = out "•"
      else if (name == "em") out = out "—"
      else if (name == "en") out = out "–"
      else fail("unknown character \\(" name)
    } else fail("unknown escape \\" n)
  }
  return out (literal ? "" : close_font(mode))
}
function open_font(mode) { return mode == "B" ? "`" : mode == "I" ? "*" : "" }
function close_font(mode) { return open_font(mode) }

# Output: blank lines between blocks, the body of a list item indented under it.
# A line is held back until the next, so that .br can end it with a hard line break.
function emit(text) {
  if (printed) print held
  held = ((blank && printed) ? "\n" : "") indent text
  blank = 0; printed = 1
}
function paragraph() { blank = 1 }
function words(s) { sub(/^\.[A-Za-z]+[ \t]*/, "", s); gsub(/"/, "", s); return s }

BEGIN { indent = ""; blank = 0; printed = 0; literal = 0; tag = 0 }
/^\.\\"/ { next }
literal && /^\.fi/ { emit("```"); literal = 0; paragraph(); next }
literal { emit(inline($0, 1)); next }
/^\.TH / { split(words($0), th, " "); emit("# " tolower(th[1]) "(" th[2] ")"); paragraph(); next }
/^\.SH / { indent = ""; paragraph(); emit("## " inline(words($0))); paragraph(); next }
/^\.SS / { indent = ""; paragraph(); emit("### " inline(words($0))); paragraph(); next }
/^\.(PP|P|LP)$/ { if (!nested) indent = ""; paragraph(); next }
/^\.TP/ { indent = ""; paragraph(); tag = 1; next }
/^\.IP / { indent = ""; paragraph(); bullet = 1; next }
/^\.RS/ { nested = 1; next }
/^\.RE/ { nested = 0; next }
/^\.nf/ { paragraph(); emit("```"); literal = 1; next }
/^\.br$/ { held = held "\\"; next }
/^\.BR / { split(words($0), br, " "); emit("**" inline(br[1]) "**" br[2]); next }
/^\./ { fail("unknown request " $1) }
{
  text = inline($0, 0)
  if (tag) { indent = ""; emit("- " text); indent = "  "; paragraph(); tag = 0; next }
  if (bullet) { indent = ""; emit("- " text); indent = "  "; bullet = 0; next }
  emit(text)
}
END { if (!failed && printed) print held }
' "$1"
