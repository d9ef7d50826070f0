// The objects' property dialogs and text entry: what each class asks and
// what it takes from the answer.
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/drawobj/drawobj_ask.h"
#include "viewer/docscope/views/viewr_view.h"

using docscope::drawobj::ObjectAsk;
using docscope::drawobj::ObjectAskKind;

namespace {

// Each property dialog copies the object's present state into an ObjectAsk, shows it through Ask,
// and returns with the object untouched unless the answer is IDOK. An accepted answer is written
// back first; then Invalidate has the views redraw and Modified marks the document. The text
// classes share FontAsk and TakeFont, so the same font fields go out and come back. Text entry
// asks for the text alone and tells its caller whether it was accepted.
int Outline(const CDrawObj& object) { return object.m_nBorder; }

ObjectAsk FontAsk(const CDrawText& text, ObjectAskKind kind) {
  ObjectAsk ask;
  ask.kind = kind;
  ask.face = text.m_strFace;
  ask.size = text.m_strSize;
  ask.bold = text.m_bBold;
  ask.underline = text.m_bUnderline;
  ask.italic = text.m_bItalic;
  ask.outline = Outline(text);
  return ask;
}

// The font and outline chosen; the line height left 0 for SetScale to make.
void TakeFont(CDrawText& text, const ObjectAsk& ask) {
  text.SetBorder(ask.outline);
  text.m_strSize = ask.size;
  text.m_strFace = ask.face;
  text.m_bBold = ask.bold;
  text.m_bUnderline = ask.underline;
  text.m_bItalic = ask.italic;
  // GetPointSize parses m_strSize, so the new size string must be stored before this.
  text.m_nDisplaySize = text.GetPointSize();
  text.m_nLineHeight = 0;
}

}  // namespace

void CDrawObj::OnEditProperties(CViewrView* view) {
  ObjectAsk ask;
  ask.kind = ObjectAskKind::kRectangle;
  // 0 is no fill, 2 a black brush and 1 a brush of any other colour. On OK, 1 writes white and 2
  // black, while 0 only clears m_bBrush and keeps the colour.
  ask.fill = !m_bBrush ? 0 : m_logbrush.lbColor == 0 ? 2 : 1;
  ask.outline = Outline(*this);
  if (docscope::drawobj::Ask(view, ask) != IDOK) return;
  m_bBrush = ask.fill != 0;
  if (ask.fill == 1) m_logbrush.lbColor = 0xFFFFFF;
  if (ask.fill == 2) m_logbrush.lbColor = 0x000000;
  SetBorder(ask.outline);
  Invalidate();
  Modified();
}

void CDrawRect::OnEditProperties(CViewrView* view) {
  if (m_nShape != kDrawHighlight && m_nShape != kDrawLine) {
    CDrawObj::OnEditProperties(view);
    return;
  }
  ObjectAsk ask;
  ask.kind = m_nShape == kDrawHighlight ? ObjectAskKind::kHighlight : ObjectAskKind::kLine;
  ask.color = m_logbrush.lbColor;
  // LOGPEN holds its width in a POINT, of which GDI reads only x.
  ask.width = m_logpen.lopnWidth.x;
  if (docscope::drawobj::Ask(view, ask) != IDOK) return;
  if (m_nShape == kDrawHighlight) m_logbrush.lbColor = ask.color;
  else SetLineWidth(ask.width);
  Invalidate();
  Modified();
}

void CDrawBitmap::OnEditProperties(CViewrView* view) {
  // A pasted picture has no properties.
  if (m_strPath.empty()) return;
  ObjectAsk ask;
  ask.kind = ObjectAskKind::kBitmap;
  ask.path = m_strPath;
  ask.outline = Outline(*this);
  if (docscope::drawobj::Ask(view, ask) != IDOK) return;
  // The file is read again only for a changed path, since LoadImage frees the old bitmap and may
  // ask about a missing file.
  if (ask.path != m_strPath) {
    m_strPath = ask.path;
    LoadImage();
  }
  SetBorder(ask.outline);
  Invalidate();
  Modified();
}

void CDrawText::OnEditProperties(CViewrView* view) {
  ObjectAsk ask = FontAsk(*this, ObjectAskKind::kText);
  ask.text = m_strText;
  ask.lines = m_nLines;
  if (docscope::drawobj::Ask(view, ask) != IDOK) return;
  TakeFont(*this, ask);
  SetText(ask.text, ask.lines);
  // A line height of 0 makes the display size and line height anew.
  SetScale(m_fRenderScale, 1.0f);
  Invalidate();
  Modified();
}

void CDrawCVField::OnEditProperties(CViewrView* view) {
  ObjectAsk ask = FontAsk(*this, ObjectAskKind::kCoverText);
  if (docscope::drawobj::Ask(view, ask) != IDOK) return;
  TakeFont(*this, ask);
  // The scale passed is the one already in use, so the position stays put.
  SetScale(m_fRenderScale, 1.0f);
  Invalidate();
  Modified();
}

// The text box tools discard a newly drawn box when this returns FALSE.
BOOL CDrawText::EditText(CViewrView* view) {
  ObjectAsk ask;
  ask.kind = ObjectAskKind::kTextEntry;
  ask.text = m_strText;
  if (docscope::drawobj::Ask(view, ask) != IDOK) return FALSE;
  SetText(ask.text, ask.lines);
  Invalidate();
  return TRUE;
}
