// The panel: palette, layout and painting.
#include "remote_dlg.h"

#include "button_bitmap.h"
#include "res/resource_ids.h"

BEGIN_MESSAGE_MAP(CRemoteDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CRemoteDlg::CRemoteDlg(CWnd* pParent) : CDialog(IDD_REMOTE, pParent) {}

CRemoteDlg::~CRemoteDlg() = default;

BOOL CRemoteDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The module that owns the dialog, where the button bitmaps are looked up.
  auto module = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(m_hWnd, GWLP_HINSTANCE));

  // The panel palette: the colours of the pressed QUIT picture.
  if (const BYTE* bitmap = LoadButtonBitmap(module, IDB_QUIT_PRESSED))
    CreateButtonPalette(bitmap, m_palette);

  SetWindowPos(nullptr, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
               SWP_NOMOVE | SWP_NOZORDER);

  for (int i = 0; i < kButtonCount; ++i) {
    m_pNormalImage[i] = LoadButtonBitmap(module, g_normalBitmapIds[i]);
    m_pPressedImage[i] = LoadButtonBitmap(module, g_pressedBitmapIds[i]);
  }

  RECT rects[kButtonCount];
  // Buttons are placed by screen size, the size the dialog was just given.
  LayOutButtons(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), rects);
  for (int i = 0; i < kButtonCount; ++i) m_rcButton[i] = rects[i];
  return TRUE;
}

void CRemoteDlg::DrawButtonImage(const BYTE* image, const CRect& rect) {
  CClientDC dc(this);
  // FALSE selects it as a foreground palette; realising it maps the panel colours before any
  // picture is drawn.
  dc.SelectPalette(&m_palette, FALSE);
  dc.RealizePalette();
  DrawButtonBitmap(dc.m_hDC, image, rect);
}

void CRemoteDlg::OnPaint() {
  // The default handling answers WM_PAINT first; the painting below uses a client context of its
  // own and covers the whole client area.
  Default();
  CClientDC dc(this);
  dc.SelectPalette(&m_palette, FALSE);
  dc.RealizePalette();
  CBrush black(RGB(0, 0, 0));
  CRect client;
  GetClientRect(client);
  dc.FillRect(client, &black);
  // Only the normal pictures are painted here; a button whose picture did not load stays black.
  for (int i = 0; i < kButtonCount; ++i)
    DrawButtonBitmap(dc.m_hDC, m_pNormalImage[i], m_rcButton[i]);
}
