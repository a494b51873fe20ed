// The stand-ins' links to the host machine, for tests that run the DOS program whole, as a board
// and a caller would. Only this host build has stand-ins, so only it has these links; the
// program itself reads no environment. They are taken from the host process's environment once,
// when the stand-ins start:
//
//   DOS_STANDIN_LINE=P:FD    the far end of FOSSIL port P is the stream socket FD: bytes that come
//                            in on it arrive on the port, bytes the program sends leave through it
//                            (the driver's transmit buffer holds HOST_TRANSMIT_BUFFER bytes, and
//                            what is still in it when the program ends goes out then), and its
//                            close or failure clears the port's carrier detect.
//   DOS_STANDIN_KEYBOARD=FD  every byte read from FD is a key typed at the console; a byte 0 and
//                            the byte after it are an extended key with that scan code.
//   DOS_STANDIN_SCREEN=PATH  every state of the colour text screen, appended to the file at PATH
//                            as it changes: 4000 bytes each, 80 by 25 cells of character and
//                            attribute as video memory holds them; the last 4000 are the screen
//                            now.
//
// A value that names no such thing ends the process at once with status 3 and a message on
// standard error, so a test that lacks what it needs fails.
#pragma once

constexpr int HOST_TRANSMIT_BUFFER = 4096;

// Sets up the links the environment names (the DPMI host calls it as it starts).
void DosHostStart();
// Video memory has been written (the DPMI host calls it).
void DosHostVideoWritten();
