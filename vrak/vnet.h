// VNet: the update check, one HTTPS GET of the newest-version text.
#pragma once
#include <cstdint>
#include <string>

// True when the text at AUrl names a version newer than ACurrent; ALatest gets the accepted text.
// The DOS build has no network: false at once, ALatest empty.
bool CheckForUpdate(const std::string &AUrl, const std::string &ACurrent, std::string &ALatest);
// Part-by-part comparison of dotted numbers: above 0 when A is newer, 0 when equal.
std::int32_t CompareVersions(const std::string &A, const std::string &B);
