#include "velkor/door.h"

bool DisplayingSixel = false;

void DoorWrite(const std::string &) {}
void DoorWriteLn() {}
void DoorWriteLn(const std::string &) {}
void DoorWriteCentered(const std::string &) {}
void DoorDisplayFile(const std::string &) {}
void DoorDisplaySixel(const std::string &) {}
void DoorTextColour(unsigned char) {}
void DoorTextBackground(unsigned char) {}
void DoorTextAttr(unsigned char) {}
void DoorTextColourAndBlink(unsigned char, bool) {}
void DoorClrScr() {}
void DoorGotoXY(unsigned char, unsigned char) {}
void DoorGotoX(unsigned char) {}
void DoorGotoY(unsigned char) {}
void DoorCursorUp(unsigned char) {}
void DoorCursorDown(unsigned char) {}
void DoorCursorRight(unsigned char) {}
void DoorCursorLeft(unsigned char) {}
void DoorCursorSave() {}
void DoorCursorRestore() {}
void DoorFlush() {}
void DoorDelay(int) {}
