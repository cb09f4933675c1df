#include "dialog_template.h"

namespace rcpack {

Bytes buildDialog(const DialogTemplate& dialog) {
  constexpr uint32_t kDsSetFont = 0x40;
  Bytes out;
  const uint32_t style = dialog.style | (dialog.font ? kDsSetFont : 0);
  base::appendLe32(out, style);
  base::appendLe32(out, 0);  // extended style
  base::appendLe16(out, 0);  // controls
  base::appendLe16(out, dialog.x);
  base::appendLe16(out, dialog.y);
  base::appendLe16(out, dialog.width);
  base::appendLe16(out, dialog.height);
  base::appendLe16(out, 0);  // no menu
  base::appendLe16(out, 0);  // standard dialog class
  base::appendLe16(out, 0);  // empty caption
  // DS_SETFONT from the STYLE alone still says a font follows: windres writes size 0 and an
  // empty name then.
  if (style & kDsSetFont) {
    const DialogFont font = dialog.font.value_or(DialogFont{0, u""});
    base::appendLe16(out, font.pointSize);
    putText(out, font.face, true);
  }
  return out;
}

}  // namespace rcpack
