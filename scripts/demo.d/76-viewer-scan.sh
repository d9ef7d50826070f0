# Scanning into the image viewer: the viewer's scan window started as the
# main program starts it (-s -h <window> -m <message>) in the scanning
# tests' own roots, a requester answering with the scan settings and the
# simulated device playing the pages (build/test/viewer/docscope/tests/
# docscope_scanning_test): rows half way on black (VIEWER_SCANNING.PNG), a
# colour page in the splitter frame after the scan (VIEWER_SCANNED.PNG) and
# a three-page bi-level feeder scan in the e-mail window with its bar after
# -e (VIEWER_EMAIL.PNG), and a colour page mailed from the e-mail window as GIF
# through the MAPI stand-in (its record MAIL.TXT beside the attachment email.gif).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tests="$root_dir/build/test/viewer/docscope/tests/docscope_scanning_test"
LUMARO_SCAN_SHOTS="$out" "$tests" \
  --gtest_filter='ScanRowsTest.TheRowsArePaintedOnBlackAsTheyCome:ScanRoadTest.AColourPage*:ScanRoadTest.AThreePageEmailScan*:EmailToTest.AScannedPageIsMailedFromTheEmailWindow' \
  --gtest_brief=1 >/dev/null
for name in VIEWER_SCANNING VIEWER_SCANNED VIEWER_EMAIL; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
echo "MAIL.TXT, the message the e-mail window mailed:"
sed 's/^/  /' "$out/MAIL.TXT"
echo "ImageMagick reads the attachment email.gif: $(identify -format '%m %w x %h' "$out/email.gif")"
