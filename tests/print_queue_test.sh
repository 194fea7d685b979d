#!/usr/bin/env bash
# Prints from the layouts dialog through a real spooler and measures the
# printed copy.
#
#   print_queue_test.sh WINDOW_PRINT_TESTS CHECK_CALIBRATION
#
# Starts a cupsd of its own (root; its configuration, spool and socket in a
# temporary folder, so the machine's spooler and queues are never touched),
# adds a cups-pdf queue, runs the dialog's printsThroughTheQueue with that
# queue (Ctrl+P, the print dialog answered by the test), waits for the job,
# then checks the PDF cups-pdf wrote to $HOME/PDF: the page count is the
# template's and both check bars of every page measure 100 mm within
# 0.1 mm (the copy is re-rendered by the spooler's filters).  Every wait is
# bounded, together well inside the test's time limit, so the script always
# ends itself; the queue, the spooler and the printed copy are removed on
# every exit.  Exit 77 (skipped) without root, cupsd or cups-pdf.
set -uo pipefail

tests=$1
check=$2
tolerance=0.1

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "the spooler is started as root"
[ -x /usr/sbin/cupsd ] || skip "no cupsd (package cups)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] && [ -x /usr/lib/cups/backend/cups-pdf ] || skip "no cups-pdf (package printer-driver-cups-pdf)"
command -v pdfinfo >/dev/null && command -v pdftoppm >/dev/null || skip "no poppler-utils"

root=$(mktemp -d)
cupsd_pid=
printed=
queue=otvod4-print-test
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    CUPS_SERVER=$root/cups.sock timeout 10 lpadmin -x "$queue" 2>/dev/null
    kill "$cupsd_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$cupsd_pid" 2>/dev/null
  fi
  [ -n "$printed" ] && rm -f "$printed"
  rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The filters run as lp: they must reach the spool and the temporary folder.
chmod 755 "$root"
mkdir -p "$root/etc/ppd" "$root/spool" "$root/cache" "$root/state" "$root/tmp" "$root/log" "$root/home" "$root/run"
chmod 700 "$root/run"
chown root:lp "$root/tmp" && chmod 1770 "$root/tmp"
cat >"$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
FileDevice No
User lp
Group lp
SystemGroup root
CONF
cat >"$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

/usr/sbin/cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=$root/cups.sock
up_by=$((SECONDS + 15))
while ((SECONDS < up_by)); do timeout 2 lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
timeout 5 lpstat -r >/dev/null 2>&1 || { echo "cupsd did not start"; cat "$root/log/error_log" 2>/dev/null; exit 1; }
timeout 30 lpadmin -p "$queue" -v cups-pdf:/ -P "$ppd" -E 2>&1 | grep -v "deprecated" || true
timeout 5 lpstat -p "$queue" || { echo "the queue was not added"; exit 1; }

outbox="$HOME/PDF"
# Only a copy this run made is taken (and removed): cups-pdf numbers its
# files by job, and another spooler's job may have the same number.
before=$(ls "$outbox" 2>/dev/null)
report="$root/report"
OTVOD4_PRINT_QUEUE=$queue OTVOD4_PRINT_REPORT=$report QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$root/run" \
  timeout 90 "$tests" printsThroughTheQueue
status=$?
[ "$status" -eq 0 ] || { echo "the dialog did not print (exit $status)"; exit 1; }
read -r job pages <"$report" || { echo "the dialog left no report"; exit 1; }
echo "job $job, $pages pages, sent after ${SECONDS} s"

# Ghostscript re-renders every page, about three seconds a page here.
done_by=$((SECONDS + 120))
while ((SECONDS < done_by)); do
  [ -z "$(timeout 5 lpstat -o "$queue" 2>/dev/null)" ] && break
  sleep 1
done
if [ -n "$(timeout 5 lpstat -o "$queue" 2>/dev/null)" ]; then
  echo "the job did not finish in 120 s"; grep "Job $job" "$root/log/error_log" | tail -20; exit 1
fi
while IFS= read -r file; do
  case $file in *job_"$job".pdf) grep -qxF "$file" <<<"$before" || { printed=$outbox/$file; break; } ;; esac
done < <(ls -t "$outbox" 2>/dev/null)
if [ -z "$printed" ]; then
  echo "no printed copy of job $job in $outbox"; grep "Job $job" "$root/log/error_log" | tail -20; exit 1
fi
echo "printed: $printed, after ${SECONDS} s"
# The measuring leaves its strips beside the copy it reads.
copy="$root/home/printed.pdf"
cp "$printed" "$copy"
timeout 90 python3 "$check" --measure "$copy" 100 100 "$tolerance" "$pages" 20
