// StringUtils: clock texts, delimited token lists, Base64, and the pipe and backtick code converters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A token list: element 0 stays empty, the tokens are elements 1 to n.
using TTokens = std::vector<std::string>;

std::string SecToMS(std::int32_t ASec);
std::string SecToHMS(std::int32_t ASec);
std::string SecToHM(std::int32_t ASec);
std::string SecToDHMS(std::int32_t ASec);

TTokens StrToTok(const std::string &AText, char ADelim);
std::string TokToStr(const TTokens &ATokens, char ADelim);
std::string TokToStr(const TTokens &ATokens, char ADelim, std::int32_t AStartIndex);

std::string Base64Decode(const std::string &ABase64);

// ---- Pipe and backtick code converters ------------------------------------------------

// Replaces every pipe code (a bar and two hexadecimal digits) by its ANSI colour sequence.
std::string PipeToAnsi(const std::string &AText);
// Removes every backtick code.
std::string VeskStrip(const std::string &AText);
