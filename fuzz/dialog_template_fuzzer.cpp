// libFuzzer target: the panel's dialog template as the dialog manager reads it. The dialog is
// made from the template, painted at the size it gives, and ended.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "module_resource.h"
#include "res/resource_ids.h"
#include "win32_api.h"

namespace {

constexpr UINT kPaintAndEnd = WM_USER;

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // The modal loop takes this first, so it never waits for input.
      PostMessageA(dialog, kPaintAndEnd, 0, 0);
      return TRUE;
    case kPaintAndEnd: {
      MSG msg;  // the paint and whatever else the window system has for the dialog
      while (PeekMessageA(&msg, dialog, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  useHeadlessBackend();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setModuleResource(RT_DIALOG, IDD_REMOTE, data, size);
  const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_REMOTE),
                                         nullptr, dialogProc, 0);
  if (result != IDOK && result != -1) std::abort();
  return 0;
}
