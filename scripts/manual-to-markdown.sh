#!/usr/bin/env bash
# Writes a manual page as Markdown on standard output, for reading on the web:
#   manual-to-markdown.sh PAGE
# It knows the requests this project's pages use: .TH .SH .SS .PP .TP .IP .RS .RE .nf .fi .br .nh .hy,
# the font requests .B .I .BR .RB .IR .RI .BI .IB, and the escapes \fB \fI \fR \fP \- \e \&
# \(aq \(dq \(bu \(em \(en. Bold text is literal text, so it becomes code; italic stays italic.
# Anything else is an error, so that a page cannot drift away from what its Markdown shows.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PAGE" >&2; exit 2; }
awk '
function fail(message) { printf "%s:%d: %s\n", FILENAME, FNR, message > "/dev/stderr"; failed = 1; exit 1 }

function marker(f) { return f == "B" ? "`" : f == "I" ? "*" : "" }

# Appends resolved text to the line being converted (out). A font change (want) takes effect
# at the next character that is not a blank, and blanks at the end of a span go after its
# closing marker: Markdown takes no blanks inside its markers, and a span closed and opened
# again at once ("\fIn\fR\fI.png") stays one span.
function put(text,    i, c) {
  for (i = 1; i <= length(text); i++) {
    c = substr(text, i, 1)
    if (literal) { out = out c; continue }
    if (c == " ") { if (opened) spaces = spaces " "; else out = out " "; continue }
    if (want != mode) { close_span(); mode = want }
    if (mode != "" && !opened) { out = out marker(mode); opened = 1 }
    if (mode == "" && index("*_[]<>`\\", c) > 0) c = "\\" c
    if (mode == "I" && index("*_\\", c) > 0) c = "\\" c
    out = out spaces c; spaces = ""
  }
}
function close_span() {
  if (opened) out = out marker(mode)
  out = out spaces; spaces = ""; opened = 0
}
function set_font(f) { if (!literal) want = (f == "R" || f == "P") ? "" : f }

# A line of running text (or of a literal block) with its escapes resolved. A font that runs
# on to the next line is closed at the end of this one and opened again there.
function inline(s,    i, c, n, f, name) {
  out = ""; spaces = ""; opened = 0; mode = want
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c != "\\") { put(c); continue }
    n = substr(s, i + 1, 1); i++
    if (n == "f") {
      f = substr(s, i + 1, 1); i++
      if (f != "B" && f != "I" && f != "R" && f != "P") fail("unknown font \\f" f)
      set_font(f)
    } else if (n == "-") put("-")
    else if (n == "e") put("\\")
    else if (n == "&") put("")
    else if (n == "(") {
      name = substr(s, i + 1, 2); i += 2
      if (name == "aq") put("\047")
      else if (name == "dq") put("\"")
      else if (name == "bu") put("•")
      else if (name == "em") put("—")
      else if (name == "en") put("–")
      else fail("unknown character \\(" name)
    } else fail("unknown escape \\" n)
  }
  close_span()
  return out
}

# The arguments of a request, double quotes grouping blanks.
function arguments(s, args,    count, i, c, word, quoted, inword) {
  sub(/^\.[A-Za-z]+/, "", s)
  count = 0; word = ""; quoted = 0; inword = 0
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c == "\"") { quoted = !quoted; inword = 1 }
    else if (c == " " && !quoted) { if (inword) args[++count] = word; word = ""; inword = 0 }
    else { word = word c; inword = 1 }
  }
  if (inword) args[++count] = word
  return count
}
# .B, .I and the requests that alternate two fonts word by word (.BR: bold, roman, bold, ...).
function fonts(request, s,    args, count, i, f, text) {
  count = arguments(s, args)
  text = ""
  if (length(request) == 1) {
    for (i = 1; i <= count; i++) text = text (i > 1 ? " " : "") args[i]
    return "\\f" request text "\\fR"
  }
  for (i = 1; i <= count; i++) text = text "\\f" substr(request, (i - 1) % 2 + 1, 1) args[i] "\\fR"
  return text
}

function repeat(n,    s) { s = ""; while (n-- > 0) s = s "  "; return s }
# A line is held back until the next, so that .br can end it with a hard line break.
function emit(text) {
  if (printed) print held
  held = ((blank && printed) ? "\n" : "") indent text
  blank = 0; printed = 1
}
function paragraph() { blank = 1 }
function text_line(text) {
  if (item) { indent = repeat(depth); emit("- " text); indent = repeat(depth + 1); if (item == "tag") paragraph(); item = ""; return }
  emit(text)
}
function title(s,    args) { arguments(s, args); return args[1] " " args[2] }

BEGIN { mode = ""; want = ""; depth = 0; indent = ""; item = "" }
/^\.\\"/ { next }
literal && /^\.fi/ { emit("```"); literal = 0; paragraph(); next }
literal { emit(inline($0)); next }
/^\.TH / { arguments($0, th); emit("# " tolower(th[1]) "(" th[2] ")"); paragraph(); next }
/^\.SH / { depth = 0; indent = ""; paragraph(); emit("## " inline(substr($0, 5))); paragraph(); next }
/^\.SS / { depth = 0; indent = ""; paragraph(); emit("### " inline(substr($0, 5))); paragraph(); next }
/^\.(PP|P|LP)$/ { indent = repeat(depth); paragraph(); next }
/^\.TP/ { paragraph(); item = "tag"; next }
/^\.IP / { paragraph(); item = "bullet"; next }
/^\.RS/ { depth++; next }
/^\.RE/ { depth--; indent = repeat(depth + 1); next }
/^\.nf/ { paragraph(); emit("```"); literal = 1; next }
/^\.br$/ { held = held "\\"; next }
/^\.(nh|hy)$/ { next }  # hyphenation off and on: the Markdown page is not hyphenated
/^\.(B|I|BR|RB|IR|RI|BI|IB)( |$)/ { request = substr($1, 2); text_line(inline(fonts(request, $0))); next }
/^\./ { fail("unknown request " $1) }
{ text_line(inline($0)) }
END { if (!failed && printed) print held }
' "$1"
