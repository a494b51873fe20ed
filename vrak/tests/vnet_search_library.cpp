// A library for the Windows test of where OpenSSL's DLLs are looked for.
extern "C" __declspec(dllexport) int VnetSearchMark() { return 26; }
