#!/usr/bin/env bash
# Printing from the command line, end to end, on real parts: a CUPS scheduler of our own with a
# cups-pdf queue as its default printer, the program started with "-p FILE" under a virtual X
# display, and the PDF that the queue writes, read back with pdftotext; then "-pt" with the
# queue's name. Then the two failures: a file that does not exist, and "-pt FILE NoSuchPrinter
# x y", must each end with a message on stderr, a non-zero exit status and no job. Then the
# queue's own settings: with Letter as its paper "-p" and "-pt" print on Letter; with the queue refusing
# jobs (cupsreject) "-p" says so and exits 1; accepting again, it prints, and the job carries the
# file's name. Then the printer stopped (cupsdisable): "-p" and "-pt" hand it their jobs, say on
# stderr that they wait there and exit 0; started again, it prints them. Then paper chosen on
# the print dialog's page tab (A5, the queue's own being Letter) serves the next job as well.
# Last, the scheduler is stopped: "-p" and "-pt" name it as the one that cannot be reached and
# exit 1. Each of these also runs the window's own print paths (preview, the print dialog,
# File > Print) through PROGRAM_CHECK, a QtTest binary, on the same queue.
#
#   tools/print-e2e.sh PATH/TO/quendral [PATH/TO/print_queue_check]
#
# Exit status: 0 passed, 1 failed, 77 skipped (not root: the cups-pdf backend runs only as root).
# Needs the Debian packages cups, cups-bsd, cups-client, printer-driver-cups-pdf, poppler-utils,
# xvfb, xauth and xdotool (tools/dev.sh test installs them).
#
# The system's printing is never touched: the scheduler has its own configuration, spool, logs
# and socket under one temporary folder, and the clients reach it through CUPS_SERVER. cups-pdf
# reads its settings only from /etc/cups (the folder is compiled in), but it takes a queue of
# its own, "cups-pdf:/NAME", to /etc/cups/cups-pdf-NAME.conf instead of cups-pdf.conf: the run
# adds one such file under a name nobody else uses and removes it again on the way out, so the
# output goes to the temporary folder and the existing cups-pdf.conf stays as it is.
set -euo pipefail

# Seconds for any one step (the scheduler, a run of the program, a print job): the steps
# together stay inside the three minutes that ctest allows the whole test. Each one takes a
# second or two.
readonly kTimeout=20
readonly kLetter="612 x 792 pts (letter)"
readonly kHeader="Tovrin Quendral Version 3.1"

# --- Inside the virtual display: run the program, answer its boxes ---------------------------
# Called as: print-e2e.sh --on-display STDERR_FILE PROGRAM ARGUMENTS...
if [ "${1:-}" = "--on-display" ]; then
    stderr_file=$2
    shift 2
    timeout --kill-after=5 "$kTimeout" "$@" 2>"$stderr_file" &
    program=$!
    # The disclaimer comes first, and a failure shows a box of its own; each is a window
    # titled "Quendral" that takes Return as its answer (Yes, then OK), or Escape (No) when
    # QUENDRAL_E2E_ANSWER says so.
    (
        while kill -0 "$program" 2>/dev/null; do
            for window in $(timeout 5 xdotool search --onlyvisible --name '^Quendral$'); do
                timeout 5 xdotool windowfocus --sync "$window" \
                    key --clearmodifiers "${QUENDRAL_E2E_ANSWER:-Return}" ||
                    true
            done 2>/dev/null
            sleep 0.3
        done
    ) &
    answerer=$!
    status=0
    wait "$program" || status=$?
    kill "$answerer" 2>/dev/null || true
    wait "$answerer" 2>/dev/null || true
    exit "$status"
fi

# --- Set-up ----------------------------------------------------------------------------------
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -x "$1" ] || { [ $# -eq 2 ] && [ ! -x "$2" ]; }; then
    echo "usage: $0 PATH/TO/quendral [PATH/TO/print_queue_check]" >&2
    exit 2
fi
program=$(readlink -f "$1")
check=""
[ $# -eq 2 ] && check=$(readlink -f "$2")
self=$(readlink -f "$0")

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: the cups-pdf backend runs only as root"
    exit 77
fi

readonly cups_lib=/usr/lib/cups
readonly ppd_source=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
missing=()
for tool in cupsd lpadmin lpstat cupsaccept cupsreject cupsenable cupsdisable pdfinfo xvfb-run \
    xauth xdotool pdftotext timeout; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
for file in "$cups_lib/backend/cups-pdf" "$ppd_source"; do
    [ -e "$file" ] || missing+=("$file")
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "FAIL: missing ${missing[*]} (tools/dev.sh test installs what is needed)" >&2
    exit 1
fi

tmp=$(mktemp -d /tmp/quendral-print-e2e.XXXXXX)
# The filters run as the scheduler's user "lp", which has to reach the spool and the PPD.
chmod 755 "$tmp"
readonly instance="quendral-e2e-${tmp##*.}"
readonly instance_conf="/etc/cups/cups-pdf-$instance.conf"
cupsd_pid=""

stop_scheduler() {
    if [ -n "$cupsd_pid" ] && kill -0 "$cupsd_pid" 2>/dev/null; then
        kill -TERM "$cupsd_pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$cupsd_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    cupsd_pid=""
}

cleanup() {
    local status=$?
    stop_scheduler
    rm -f "$instance_conf"
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    for log in "$tmp"/log/error_log "$tmp"/log/cups-pdf-*_log; do
        [ -f "$log" ] || continue
        echo "--- last lines of $log" >&2
        tail -n 30 "$log" >&2
    done
    exit 1
}

# Waits up to kTimeout seconds for the command to succeed.
wait_for() {
    local deadline=$((SECONDS + kTimeout))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}

mkdir -p "$tmp"/{conf/ppd,spool/tmp,state,cache,log,pdf,home}

# Where AppArmor enforces its profiles for the scheduler and the cups-pdf backend, they would
# keep both out of the temporary folder. Copies of the same two programs run unconfined (every
# filter stays the system's own); elsewhere the installed ones run as they are.
cupsd=/usr/sbin/cupsd
server_bin=$cups_lib
confined() {
    grep -qsF "$1 (enforce)" /sys/kernel/security/apparmor/profiles
}
if confined "$cupsd" || confined "$cups_lib/backend/cups-pdf"; then
    mkdir -p "$tmp/sbin" "$tmp/bin/backend"
    cp -p "$cupsd" "$tmp/sbin/cupsd"
    cupsd=$tmp/sbin/cupsd
    for part in "$cups_lib"/*; do
        [ "$(basename "$part")" = backend ] || ln -s "$part" "$tmp/bin/"
    done
    cp -p "$cups_lib/backend/cups-pdf" "$tmp/bin/backend/cups-pdf"
    server_bin=$tmp/bin
fi

cat >"$tmp/conf/cups-files.conf" <<EOF
ServerRoot $tmp/conf
ServerBin $server_bin
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
StateDir $tmp/state
CacheDir $tmp/cache
ErrorLog $tmp/log/error_log
AccessLog $tmp/log/access_log
PageLog $tmp/log/page_log
Printcap $tmp/printcap
User lp
Group lp
SystemGroup root
FileDevice No
EOF

cat >"$tmp/conf/cupsd.conf" <<EOF
LogLevel info
Listen $tmp/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
DefaultPolicy open
<Policy open>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
<Location />
  Order deny,allow
</Location>
EOF

# cups-pdf's own settings for this queue: everything it writes stays in the temporary folder.
cat >"$instance_conf" <<EOF
Out $tmp/pdf
Spool $tmp/cups-pdf-spool
GSTmp $tmp/spool/tmp
Log $tmp/log
LogType 3
Grp lp
AnonDirName $tmp/pdf
EOF

export CUPS_SERVER="$tmp/cups.sock"
# Client settings (client.conf, lpoptions and their default printer) come from our folder too.
export CUPS_SERVERROOT="$tmp/conf"
unset PRINTER LPDEST

"$cupsd" -f -c "$tmp/conf/cupsd.conf" -s "$tmp/conf/cups-files.conf" &
cupsd_pid=$!
scheduler_running() {
    kill -0 "$cupsd_pid" 2>/dev/null || fail "the scheduler stopped at start"
    lpstat -r 2>/dev/null | grep -q "is running"
}
wait_for scheduler_running || fail "the scheduler did not start"

readonly queue=QuendralPDF
# The PDF the program sends reaches cups-pdf as PostScript. Only poppler's cairo renderer keeps
# the text readable on the way (Ghostscript's loses the letters' meaning, leaving only their
# shapes), so the queue uses it, as Debian's notes for cups-pdf advise.
lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd_source" \
    -o pdftops-renderer-default=pdftocairo 2>"$tmp/log/lpadmin" ||
    fail "could not add the queue: $(cat "$tmp/log/lpadmin")"
lpadmin -d "$queue" || fail "could not make $queue the default printer"
[ "$(lpstat -d)" = "system default destination: $queue" ] || fail "unexpected: $(lpstat -d)"

# --- The program -----------------------------------------------------------------------------
mkdir -p "$tmp/cases"
# A case as the program saves it: a patient, "3. Allergies" and a constitution type ticked,
# analysed.
cat >"$tmp/cases/case.doc" <<'CASE'
{
    "format": "Quendral case file",
    "indications": {
        "constitution types": ["GOUTY"],
        "symptoms": ["3. Allergies"]
    },
    "particulars": {
        "address": "", "age": "36", "analyzed by": "", "case number": "E2E-1",
        "date": "2026-12-16", "e-mail": "", "height": "", "name": "Ada Lovelace",
        "prescription": "", "telephone": "", "weight": ""
    },
    "result": {
        "analyzed": true, "glossary": "", "psora": "1", "remedies": "", "selected": "2",
        "sycosis": "0", "syphilis": "0", "tubercular": "0"
    },
    "version": 1
}
CASE

# Under AddressSanitizer, libdbus (which Qt's X11 platform loads) now and then leaves a block of
# its own unfreed at exit; that is none of the program's doing and must not fail the run.
printf 'leak:libdbus-1.so\n' >"$tmp/lsan-suppressions"

# Runs the program with these arguments on a virtual display; sets `status` and `stderr_text`.
# xvfb-run -a takes the first display it finds free, :99 onwards, and two servers starting at
# once (another test's) may both take the same one; a random start keeps them apart.
run_program() {
    status=0
    env LSAN_OPTIONS="suppressions=$tmp/lsan-suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" XDG_DATA_HOME="$tmp/home/data" \
        XDG_CACHE_HOME="$tmp/home/cache" XDG_RUNTIME_DIR="$tmp/home/runtime" \
        QT_QPA_PLATFORM=xcb \
        xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" \
        "$self" --on-display "$tmp/stderr" "$program" "$@" || status=$?
    stderr_text=$(cat "$tmp/stderr" 2>/dev/null || true)
}
mkdir -p "$tmp/home/runtime"
chmod 700 "$tmp/home/runtime"

jobs_so_far() {
    lpstat -W all -o "$queue" 2>/dev/null | wc -l
}
queue_idle() {
    [ -z "$(lpstat -W not-completed -o "$queue" 2>/dev/null)" ]
}
pdfs_written() {
    [ "$(compgen -G "$tmp/pdf/*.pdf" | wc -l)" -eq "$1" ] && queue_idle
}

# 1. "-p FILE": the report of the saved case on the default printer.
run_program -p "$tmp/cases/case.doc"
[ "$status" -eq 0 ] || fail "-p exited with $status: $stderr_text"
wait_for pdfs_written 1 || fail "no PDF from the queue within $kTimeout s ($(lpstat -W all -o))"
pdfs=("$tmp"/pdf/*.pdf)
text=$(pdftotext -layout "${pdfs[0]}" -) || fail "pdftotext could not read ${pdfs[0]}"
for expected in "$kHeader" "Case #" "E2E-1" "Name=" "Ada Lovelace" "Address=" "Analyzed by=" \
    "Vudeve Scores" "Selected Symptoms=" "3. Allergies" "Constitution Types=" "GOUTY" \
    "Consultation Dec 16 2026"; do
    grep -qF -- "$expected" <<<"$text" || fail "the printed PDF lacks \"$expected\": $text"
done
echo "ok: -p printed the case report on the default printer"

# Declining the notice prints nothing, and the status says that nothing was done.
before=$(jobs_so_far)
QUENDRAL_E2E_ANSWER=Escape run_program -p "$tmp/cases/case.doc"
[ "$status" -eq 1 ] || fail "-p with the notice declined exited with $status: $stderr_text"
[ "$(jobs_so_far)" -eq "$before" ] || fail "-p with the notice declined sent a job"
echo "ok: -p with the notice declined printed nothing and exited with 1"

# 2. "-pt FILE PRINTER DRIVER PORT": the same on the printer named (driver and port are
# Windows's business and go unused).
run_program -pt "$tmp/cases/case.doc" "$queue" x y
[ "$status" -eq 0 ] || fail "-pt exited with $status: $stderr_text"
wait_for pdfs_written 2 || fail "no PDF from -pt within $kTimeout s ($(lpstat -W all -o))"
echo "ok: -pt printed the case report on the printer named"

# 3. and 4. Failures: a message on stderr, a non-zero status, no job.
check_failure() {
    local what=$1
    shift
    local before
    before=$(jobs_so_far)
    run_program "$@"
    [ "$status" -ne 0 ] || fail "$what: exit status 0"
    case $status in 124 | 137) fail "$what: the program did not end" ;; esac
    grep -q '^quendral: .' <<<"$stderr_text" || fail "$what: no message on stderr: $stderr_text"
    [ "$(jobs_so_far)" -eq "$before" ] || fail "$what: a job was sent"
    echo "ok: $what: status $status, \"$(head -n 1 <<<"$stderr_text")\""
}
check_failure "missing file" -p "$tmp/cases/no-such-case.doc"
check_failure "unknown printer" -pt "$tmp/cases/case.doc" NoSuchPrinter x y
pdfs_written 2 || fail "a failed run printed"

# Runs one function of the window's checks on the queue as it is now.
run_check() {
    [ -n "$check" ] || return 0
    local output
    output=$(env LSAN_OPTIONS="suppressions=$tmp/lsan-suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/config" XDG_DATA_HOME="$tmp/home/data" \
        XDG_CACHE_HOME="$tmp/home/cache" XDG_RUNTIME_DIR="$tmp/home/runtime" \
        QT_QPA_PLATFORM=offscreen QUENDRAL_E2E_QUEUE="$queue" \
        timeout --kill-after=5 "$kTimeout" "$check" "$1" 2>&1) ||
        fail "the window's check $1 failed: $output"
    echo "ok: window: $1"
}
newest_pdf() {
    ls -t "$tmp"/pdf/*.pdf | head -n 1
}

# 5. The queue's own paper: -p, -pt, the preview and the print dialog follow it, none of them
# having seen the print dialog first.
lpadmin -p "$queue" -o media=na_letter_8.5x11in || fail "could not give $queue Letter paper"
run_program -p "$tmp/cases/case.doc"
[ "$status" -eq 0 ] || fail "-p on Letter exited with $status: $stderr_text"
wait_for pdfs_written 3 || fail "no PDF from -p on Letter within $kTimeout s"
paper=$(pdfinfo "$(newest_pdf)" | sed -n 's/^Page size: *//p')
[ "$paper" = "$kLetter" ] || fail "-p printed on \"$paper\", not on the queue's Letter"
echo "ok: -p printed on the queue's Letter paper"
run_program -pt "$tmp/cases/case.doc" "$queue" x y
[ "$status" -eq 0 ] || fail "-pt on Letter exited with $status: $stderr_text"
wait_for pdfs_written 4 || fail "no PDF from -pt on Letter within $kTimeout s"
paper=$(pdfinfo "$(newest_pdf)" | sed -n 's/^Page size: *//p')
[ "$paper" = "$kLetter" ] || fail "-pt printed on \"$paper\", not on the queue's Letter"
echo "ok: -pt printed on the queue's Letter paper"
run_check previewAndDialogUseTheQueuesPaper

# 6. A queue that refuses jobs: the refusal is a failure, never a success.
cupsreject "$queue" || fail "could not make $queue refuse jobs"
check_failure "refusing queue" -p "$tmp/cases/case.doc"
# The message, then the scheduler's reason on a line of its own.
[ "$(head -n 1 <<<"$stderr_text")" = "quendral: Could not start print job." ] &&
    [ "$(sed -n '2s/^quendral: .\+/cause/p' <<<"$stderr_text")" = cause ] ||
    fail "refusing queue: not the message expected: $stderr_text"
echo "ok: refusing queue: the cause given: \"$(sed -n 2p <<<"$stderr_text")\""
run_check refusedJobIsReported
sleep 1
pdfs_written 4 || fail "a refused job printed"

# 7. Accepting again: it prints, and the job is named after the case's file.
cupsaccept "$queue" || fail "could not make $queue accept jobs again"
run_program -p "$tmp/cases/case.doc"
[ "$status" -eq 0 ] || fail "-p after accepting again exited with $status: $stderr_text"
wait_for pdfs_written 5 || fail "no PDF once the queue accepts again within $kTimeout s"
# cups-pdf names its file after the job.
case $(basename "$(newest_pdf)") in
case.doc*) ;;
*) fail "the job is not named after case.doc: $(ls "$tmp/pdf")" ;;
esac
echo "ok: the queue accepts again, and the job is named after the file"
run_check acceptedJobIsNamedAfterTheDocument
[ -z "$check" ] || wait_for pdfs_written 6 || fail "no PDF from File > Print within $kTimeout s"

pdf_count() {
    compgen -G "$tmp/pdf/*.pdf" | wc -l
}
waiting_jobs() {
    [ "$(lpstat -W not-completed -o "$queue" 2>/dev/null | wc -l)" -eq "$1" ]
}

# 8. A stopped printer takes the job and holds it: a success, and the caller is told.
cupsdisable "$queue" || fail "could not stop $queue"
printed=$(pdf_count)
held=0
for args in "-p $tmp/cases/case.doc" "-pt $tmp/cases/case.doc $queue x y"; do
    # shellcheck disable=SC2086 # the words of each call, as written above
    run_program $args
    [ "$status" -eq 0 ] || fail "${args%% *} on a stopped printer exited with $status: $stderr_text"
    grep -qxF "quendral: The printer \"$queue\" is stopped; the job waits in its queue." \
        <<<"$stderr_text" || fail "${args%% *} on a stopped printer said: \"$stderr_text\""
    held=$((held + 1))
    waiting_jobs "$held" || fail "${args%% *}: the stopped printer holds no job ($(lpstat -o))"
    echo "ok: ${args%% *} on a stopped printer: status 0, \"$stderr_text\""
done
if [ -n "$check" ]; then
    run_check stoppedPrinterHoldsTheJobAndSaysSo
    held=$((held + 1))
    waiting_jobs "$held" || fail "the window's job is not held ($(lpstat -o))"
fi
sleep 1
[ "$(pdf_count)" -eq "$printed" ] || fail "the stopped printer printed"
cupsenable "$queue" || fail "could not start $queue again"
wait_for pdfs_written $((printed + held)) ||
    fail "the held jobs did not print once the printer started ($(lpstat -W all -o))"
echo "ok: started again, the printer printed the $held jobs it held"

# 9. Paper chosen in the print dialog serves the next print too.
if [ -n "$check" ]; then
    printed=$(pdf_count)
    run_check paperChosenInTheDialogIsKept
    wait_for pdfs_written $((printed + 2)) || fail "no PDFs from the A5 jobs within $kTimeout s"
    while read -r pdf; do
        paper=$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')
        case $paper in
        *"(A5)") ;;
        *) fail "$(basename "$pdf") printed on \"$paper\", not on the A5 chosen" ;;
        esac
    done < <(ls -t "$tmp"/pdf/*.pdf | head -n 2)
    echo "ok: the A5 chosen in the print dialog printed the next job on A5 too"
fi

# 10. No scheduler: it is named as the one that cannot be reached, and nothing passes for done.
stop_scheduler
for args in "-p $tmp/cases/case.doc" "-pt $tmp/cases/case.doc $queue x y"; do
    # shellcheck disable=SC2086 # the words of each call, as written above
    run_program $args
    [ "$status" -eq 1 ] || fail "${args%% *} without a scheduler exited with $status: $stderr_text"
    grep -qxF "quendral: Could not start print job." <<<"$stderr_text" &&
        grep -qxF "quendral: The print scheduler \"$CUPS_SERVER\" cannot be reached." \
            <<<"$stderr_text" ||
        fail "${args%% *} without a scheduler said: \"$stderr_text\""
    echo "ok: ${args%% *} without a scheduler: status 1, the scheduler named"
done
run_check dialogSaysWhyOnlyAFileIsOffered

# Nothing of the run may stay behind: the scheduler, a filter, the program, the display.
sleep 0.5
left=$(pgrep -a -f -- "$tmp" || true)
[ -z "$left" ] || fail "processes left behind: $left"
echo "PASS"
