// The service page of the document sheet (local printers only): five
// buttons that start the printing system's service links through the link
// launcher, "<driver directory>\linkexec.EXE P<link> <index> <port>".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "printing/ui/drvsheet/prop_page.h"

inline constexpr UINT kServiceTemplate = 1500;
inline constexpr int kFirstServiceButton = 1502;
inline constexpr int kLastServiceButton = 1506;

class PerPrinter;

class C_ServicePage : public C_QXUIPropPage {
 public:
  C_ServicePage(std::uint32_t printerIndex, const std::u16string& portName, const std::u16string& helpFile,
                UINT templateId);

  BOOL OnInitDialog() override;
  // Starts the service link of button 1 to 5; a failed start is not reported.
  void DoGorselLink(int button);

 protected:
  const HelpLink* HelpTable() const override;
  void OnServiceButton(UINT id);
  void OnHelp();
  // The help file's context-menu help for the window the message names.
  LRESULT OnContextMenu(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  std::uint32_t printerIndex_;
  std::u16string portName_;
  char16_t component_ = u'P';
};

// The document sheet's service page for the printer, with its current port;
// null for a networked printer or one printing to a file.
std::unique_ptr<C_ServicePage> MakeServicePage(PerPrinter* printer, std::uint32_t printerIndex,
                                               const std::u16string& helpFile);
