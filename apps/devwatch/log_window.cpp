/*
 * Keeps a bounded log in an edit control and draws a short status text under it. The edit itself
 * is the only store of the log: appending, trimming, saving and printing all read or change its
 * text, and its modify flag decides whether a save question is needed. Create must run before the
 * other calls that touch the controls. The status text is a separate string under its own lock,
 * drawn when the parent paints.
 */
#include "apps/devwatch/log_window.h"

#include <algorithm>
#include <cstring>

namespace devwatch {
namespace {

constexpr int kStatusHeight = 20;
constexpr int kHeartbeatSize = 14;

DWORD_PTR SelectionOf(HWND edit, DWORD& start, DWORD& end) {
  return static_cast<DWORD_PTR>(
      SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)));
}

std::string TextOf(HWND edit) {
  int n = GetWindowTextLength(edit);
  // The extra byte holds the zero GetWindowText writes. The length is then taken from the copied
  // text, because GetWindowTextLength may report more than is copied.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  GetWindowText(edit, text.data(), n + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

}  // namespace

void LogWindow::Create(HWND parent, HINSTANCE instance) {
  parent_ = parent;
  edit_ = CreateWindow("Edit", "",
                       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOHSCROLL,
                       0, 0, 10, 10, parent, HMENU::FromValue(kLogEditId), instance, nullptr);
  SendMessage(edit_, EM_LIMITTEXT, kEditLimit, 0);
  SendMessage(edit_, WM_SETFONT, GetStockObject(SYSTEM_FONT).Value(), FALSE);
  heartbeat_ = CreateWindow("Button", "", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_RADIOBUTTON, 0, 0, kHeartbeatSize,
                            kHeartbeatSize, parent, HMENU::FromValue(kHeartbeatId), instance, nullptr);
}

void LogWindow::Layout(int width, int height) {
  // In a client area of 480 by 300 the edit gets 480 by 280 and the heartbeat sits at 463, 283.
  // The max calls keep a tiny window from giving negative sizes or positions.
  MoveWindow(edit_, 0, 0, width, std::max(0, height - kStatusHeight), TRUE);
  MoveWindow(heartbeat_, std::max(0, width - kHeartbeatSize - 3), std::max(0, height - kHeartbeatSize - 3),
             kHeartbeatSize, kHeartbeatSize, TRUE);
}

void LogWindow::AppendText(const std::string& text) {
  // The trim comes before the selection is read, since it moves the text the selection refers to.
  // Exactly 30000 characters do not trim; 30001 do, and so does an earlier EN_MAXTEXT at any
  // length.
  if (GetWindowTextLength(edit_) > kTrimAbove || full_) {
    TrimFirstHalf();
    full_ = false;
  }
  DWORD start = 0, end = 0;
  SelectionOf(edit_, start, end);
  auto length = static_cast<WPARAM>(GetWindowTextLength(edit_));
  // EM_REPLACESEL writes over the selection, so the caret goes to the end first; otherwise the new
  // text would replace what the user had selected.
  SendMessage(edit_, EM_SETSEL, length, static_cast<LPARAM>(length));
  SendMessage(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessage(edit_, EM_SETSEL, start, end);
  SendMessage(edit_, EM_SCROLLCARET, 0, 0);
}

void LogWindow::TrimFirstHalf() {
  auto lines = static_cast<WPARAM>(SendMessage(edit_, EM_GETLINECOUNT, 0, 0));
  LRESULT cut = SendMessage(edit_, EM_LINEINDEX, lines / 2, 0);
  if (cut <= 0) return;
  DWORD start = 0, end = 0;
  SelectionOf(edit_, start, end);
  auto removed = static_cast<DWORD>(cut);
  SendMessage(edit_, EM_SETSEL, 0, cut);
  SendMessage(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
  // Positions inside the removed part fall to 0. With 500 characters cut, a selection from 480 to
  // 530 becomes 0 to 30.
  auto kept = [&](DWORD at) { return at >= removed ? at - removed : 0; };
  SendMessage(edit_, EM_SETSEL, kept(start), kept(end));
  SendMessage(edit_, EM_SCROLLCARET, 0, 0);
}

void LogWindow::AddStatusText(const std::string& text, bool replace_next) {
  {
    std::lock_guard<std::recursive_mutex> guard(status_lock_);
    if (replace_status_) status_.clear();
    status_ += text;
    // Text past the limit is dropped: 250 characters plus 10 more keep only the first 6 of the new
    // ones.
    if (status_.size() > kStatusLimit) status_.resize(kStatusLimit);
    // The flag acts on the next call, not on this one: this text stays until another one arrives.
    replace_status_ = replace_next;
  }
  // The repaint is requested after the lock is released. Erasing is needed because the text is
  // drawn with a transparent background and would otherwise pile up on the old one.
  InvalidateRect(parent_, nullptr, TRUE);
}

void LogWindow::ClearStatusLine() {
  {
    std::lock_guard<std::recursive_mutex> guard(status_lock_);
    status_.clear();
  }
  InvalidateRect(parent_, nullptr, TRUE);
}

std::string LogWindow::status_line() const {
  std::lock_guard<std::recursive_mutex> guard(status_lock_);
  return status_;
}

void LogWindow::PaintStatusLine(HDC dc, const RECT& client) {
  RECT line{client.left + 4, client.bottom - kStatusHeight, client.right - kHeartbeatSize - 8, client.bottom};
  std::string text = status_line();
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // The old font goes back before the caller ends its use of the DC.
  SelectObject(dc, old);
}

void LogWindow::ToggleHeartbeat() {
  LRESULT checked = SendMessage(heartbeat_, BM_GETCHECK, 0, 0);
  SendMessage(heartbeat_, BM_SETCHECK, checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
}

bool LogWindow::IsModified() const { return SendMessage(edit_, EM_GETMODIFY, 0, 0) != 0; }

bool LogWindow::AskToSave(HWND owner) {
  if (!IsModified()) return true;
  std::string question = FileTitle() + ": Save contents before edit?";
  int answer = MessageBox(owner, question.c_str(), kProgramName, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  // A failed or abandoned save also gives false, so the caller does not go on to discard the text.
  if (answer == IDYES) return Save(owner);
  return true;
}

bool LogWindow::Save(HWND owner) { return file_.empty() ? SaveAs(owner) : WriteTo(owner, file_); }

bool LogWindow::SaveAs(HWND owner) {
  char path[MAX_PATH] = "";
  char title[MAX_PATH] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  // The list must end with two zeros; the literal's own terminator is the second one.
  ofn.lpstrFilter = "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  ofn.lpstrDefExt = "txt";
  if (!GetSaveFileName(&ofn)) return false;
  if (!WriteTo(owner, path)) return false;
  // The name is taken over only after a successful write, so a failure leaves the earlier file
  // name and title in place.
  file_ = path;
  SetWindowText(owner, Title().c_str());
  return true;
}

bool LogWindow::WriteTo(HWND owner, const std::string& path) {
  std::string text = TextOf(edit_);
  HANDLE file = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  bool ok = file != INVALID_HANDLE_VALUE &&
            WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!ok) {
    std::string message = "Could not write file " + path;
    MessageBox(owner, message.c_str(), kProgramName, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  SendMessage(edit_, EM_SETMODIFY, FALSE, 0);
  return true;
}

void LogWindow::New(HWND owner) {
  if (!AskToSave(owner)) return;
  SetWindowText(edit_, "");
  SendMessage(edit_, EM_SETMODIFY, FALSE, 0);
  file_.clear();
  SetWindowText(owner, Title().c_str());
}

void LogWindow::ChooseLogFont(HWND owner) {
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  cf.lpLogFont = &log_font_;
  cf.Flags = CF_SCREENFONTS | (font_ ? CF_INITTOLOGFONTSTRUCT : 0);
  if (!ChooseFont(&cf)) return;
  HFONT chosen = CreateFontIndirect(&log_font_);
  if (!chosen) return;
  // The edit gets the new font before the old one is deleted, because a control goes on using the
  // handle it was given.
  SendMessage(edit_, WM_SETFONT, chosen.Value(), TRUE);
  if (font_) DeleteObject(font_);
  font_ = chosen;
}

std::string LogWindow::Text() const { return TextOf(edit_); }

std::string LogWindow::FileTitle() const {
  if (file_.empty()) return "(untitled)";
  std::size_t cut = file_.find_last_of("\\/:");
  return cut == std::string::npos ? file_ : file_.substr(cut + 1);
}

std::string LogWindow::Title() const { return std::string(kProgramName) + " - " + FileTitle(); }

void LogWindow::Destroy() {
  // The stock font set in Create is not kept in font_, so it is not deleted here.
  if (font_) DeleteObject(font_);
  font_ = nullptr;
}

}  // namespace devwatch
