// Handles: distinct types, 32 bits wide, so that a record storing one keeps its
// size. A window handle names the same window in every process; the others are
// indexes into tables of the process that made them.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

template <class Tag, class Base = void>
class Handle32 {
 public:
  constexpr Handle32() noexcept = default;
  constexpr Handle32(std::nullptr_t) noexcept {}

  static constexpr Handle32 FromValue(std::uint32_t value) noexcept {
    Handle32 h;
    h.value_ = value;
    return h;
  }
  constexpr std::uint32_t Value() const noexcept { return value_; }
  constexpr explicit operator bool() const noexcept { return value_ != 0; }

  // The generic object handle casts explicitly to a GDI object handle, as
  // Windows code casts GetStockObject's or SelectObject's answer.
  template <class B = Base>
    requires(std::is_same_v<B, Base> && !std::is_void_v<B>)
  constexpr explicit Handle32(Handle32<B> h) noexcept : value_(h.Value()) {}

  // A GDI object handle passes where the generic object handle is taken.
  template <class B = Base>
    requires(std::is_same_v<B, Base> && !std::is_void_v<B>)
  constexpr operator Handle32<B>() const noexcept {
    return Handle32<B>::FromValue(value_);
  }

  friend constexpr bool operator==(Handle32, Handle32) noexcept = default;
  friend constexpr auto operator<=>(Handle32, Handle32) noexcept = default;
  friend constexpr bool operator==(Handle32 h, std::nullptr_t) noexcept { return h.value_ == 0; }

 private:
  std::uint32_t value_ = 0;
};

template <class Tag, class Base>
struct std::hash<Handle32<Tag, Base>> {
  std::size_t operator()(Handle32<Tag, Base> h) const noexcept {
    return std::hash<std::uint32_t>{}(h.Value());
  }
};

// Converts a handle of one kind to another with the same value (the places where
// Windows code casts, such as a module handle taken as an instance).
template <class To, class From>
constexpr To HandleCast(From h) noexcept {
  return To::FromValue(h.Value());
}

struct HANDLE_tag;
struct HWND_tag;
struct HMODULE_tag;
struct HKEY_tag;
struct HRSRC_tag;
struct HGDIOBJ_tag;
struct HDC_tag;
struct HBITMAP_tag;
struct HBRUSH_tag;
struct HPEN_tag;
struct HFONT_tag;
struct HPALETTE_tag;
struct HRGN_tag;
struct HMENU_tag;
struct HICON_tag;
struct HACCEL_tag;
struct HHOOK_tag;
struct HIMAGELIST_tag;

using HANDLE = Handle32<HANDLE_tag>;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HWND = Handle32<HWND_tag>;
using HMODULE = Handle32<HMODULE_tag>;
using HINSTANCE = HMODULE;
using HKEY = Handle32<HKEY_tag>;
using HRSRC = Handle32<HRSRC_tag>;
using HGDIOBJ = Handle32<HGDIOBJ_tag>;
using HDC = Handle32<HDC_tag>;
using HBITMAP = Handle32<HBITMAP_tag, HGDIOBJ_tag>;
using HBRUSH = Handle32<HBRUSH_tag, HGDIOBJ_tag>;
using HPEN = Handle32<HPEN_tag, HGDIOBJ_tag>;
using HFONT = Handle32<HFONT_tag, HGDIOBJ_tag>;
using HPALETTE = Handle32<HPALETTE_tag, HGDIOBJ_tag>;
using HRGN = Handle32<HRGN_tag, HGDIOBJ_tag>;
using HMENU = Handle32<HMENU_tag>;
using HICON = Handle32<HICON_tag>;
using HCURSOR = HICON;
using HACCEL = Handle32<HACCEL_tag>;
using HHOOK = Handle32<HHOOK_tag>;
using HIMAGELIST = Handle32<HIMAGELIST_tag>;

inline constexpr HANDLE INVALID_HANDLE_VALUE = HANDLE::FromValue(0xFFFFFFFFu);
inline constexpr HWND HWND_BROADCAST = HWND::FromValue(0xFFFFu);
