// Text objects' text and size: the buffer split into lines, the point size
// and the display size at a render scale, the display font, and a cover
// field's label.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/codepage.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/draw_context.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/views/viewr_view.h"

IMPLEMENT_DYNCREATE(CDrawText, CDrawRect)
IMPLEMENT_DYNCREATE(CDrawCVField, CDrawText)

namespace {

// The labels of the cover-field types 1 to 13, by string number.
constexpr UINT kFieldLabels[13] = {7406, 7407, 7408, 7409, 7402, 7403, 7404, 7405, 7414, 7410, 7411, 7412, 7413};

int LineHeightOf(int size) { return size + static_cast<int>(std::lround(size * 40 / 100.0)); }

}  // namespace

CDrawText::CDrawText(const CRect& position, float scale) : CDrawRect(position) {
  m_fRenderScale = scale;
  m_bPen = TRUE;
  m_bBrush = FALSE;
  m_logbrush.lbColor = 0xFFFFFF;
  m_nDisplaySize = static_cast<int>(28 / scale);
  m_nLineHeight = LineHeightOf(m_nDisplaySize);
}

CDrawText::~CDrawText() { DeleteFont(); }

void CDrawText::DeleteFont() {
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = HFONT();
}

int CDrawText::GetPointSize() const { return std::atoi(m_strSize.c_str()); }

void CDrawText::ComputeDisplaySize(float scale) {
  DeleteFont();
  m_nDisplaySize = static_cast<int>(static_cast<float>(GetPointSize()) / scale);
  m_nLineHeight = LineHeightOf(m_nDisplaySize);
}

void CDrawText::SetScale(float new_scale, float old_scale) {
  const bool rescaled = new_scale != m_fRenderScale;
  if (rescaled || m_nLineHeight == 0) ComputeDisplaySize(new_scale);
  if (rescaled) CDrawObj::SetScale(new_scale, old_scale);
}

void CDrawText::SetFont(const std::string& face, int points, CViewrView* view) {
  m_strFace = face;
  m_strSize = std::to_string(points);
  m_nLineHeight = LineHeightOf(points);
  DeleteFont();
  m_nDisplaySize = points;
  HDC screen = view && view->m_hWnd ? GetDC(view->m_hWnd) : HDC();
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(view->m_hWnd, screen);
  m_hFont = docscope::drawobj::MakeFont(*this, static_cast<int>(std::lround(points * static_cast<double>(dpi) / 72.0)));
}

// The buffer holds the text with room for its terminator whatever its
// length; lines end at a carriage return (with a line feed after it, if
// any). The offsets table never outgrows the text's bytes plus one, so a
// stored line count in the millions costs nothing; lines the text does not
// hold are empty.
void CDrawText::SetText(const std::string& text, int lines) {
  m_strText = text;
  const size_t length = text.size();
  if (m_textBuffer.size() < length + 1) m_textBuffer.assign(length + 1, '\0');
  std::memcpy(m_textBuffer.data(), text.c_str(), length + 1);
  m_nLines = lines;
  m_nSplitLines = 0;
  if (lines < 2) return;
  const size_t wanted = std::min(static_cast<size_t>(lines), length + 1);
  if (m_lineOffsets.size() < wanted) m_lineOffsets.assign(wanted, 0);
  m_lineOffsets[0] = 0;
  m_nSplitLines = 1;
  char* buffer = m_textBuffer.data();
  size_t at = 0;
  for (size_t i = 1; i < wanted; ++i) {
    // The next carriage return, stepping over double-byte characters.
    size_t cr = at;
    while (cr < length && buffer[cr] != '\r') cr += IsDBCSLeadByte(static_cast<BYTE>(buffer[cr])) && cr + 1 < length ? 2 : 1;
    if (cr >= length) break;
    const size_t end = cr + 1 < length && buffer[cr + 1] == '\n' ? cr + 1 : cr;
    buffer[end] = '\0';
    buffer[cr] = '\0';
    m_lineOffsets[i] = static_cast<std::uint32_t>(end + 1);
    m_nSplitLines = static_cast<int>(i) + 1;
    at = end + 1;
  }
}

const char* CDrawText::Line(int k) const {
  if (m_nLines < 2) return k == 0 ? m_textBuffer.data() : "";
  if (k < 0 || k >= m_nSplitLines) return "";
  return m_textBuffer.data() + m_lineOffsets[static_cast<size_t>(k)];
}

CDrawObj* CDrawText::Clone(CViewrDoc* doc) {
  return FinishClone(new CDrawText(m_position, m_fRenderScale), doc);
}

CDrawCVField::CDrawCVField(const CRect& position, float scale) : CDrawText(position, scale) {
  m_logbrush.lbColor = 0xC0C0C0;
}

void CDrawCVField::LoadLabel() {
  m_strLabel.clear();
  if (m_nTextKind < 1 || m_nTextKind > 13) return;
  char label[128] = {};
  if (LoadString(AfxGetResourceHandle(), kFieldLabels[m_nTextKind - 1], label, sizeof label) > 0) m_strLabel = label;
}

CDrawObj* CDrawCVField::Clone(CViewrDoc* doc) {
  return FinishClone(new CDrawCVField(m_position, m_fRenderScale), doc);
}
