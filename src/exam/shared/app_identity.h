#pragma once
// Who the program is: its title, its id on the desktop, and the maker's
// addresses that the link labels open.
namespace exam::identity {

// The title of the start and mode windows, and of every message box that is
// given no title of its own.
inline constexpr const char* Title = "自考英语(一)模拟考试系统";
// Reverse-DNS id of the desktop entry, the icon and the AppStream metadata.
inline constexpr const char* AppId = "com.example.ZikaoEnglishOne";
inline constexpr const char* WebAddress = "zikao.example";
inline constexpr const char* WebPage = "https://zikao.example/";
inline constexpr const char* MailAddress = "kefu@zikao.example";
inline constexpr const char* MailLink = "mailto:kefu@zikao.example";

}  // namespace exam::identity
