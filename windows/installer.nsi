; SPDX-License-Identifier: GPL-2.0-or-later
; The Windows edition's installer: the game's folder into Program Files, a Start-menu
; entry, and an uninstaller that takes away all of it again. Made by Debian's makensis:
;   makensis -DVERSION=V -DGAME=FOLDER -DOUTFILE=SETUP.EXE installer.nsi
; (windows/package, from the copy the build configured).
; FOLDER is the packed game (ovatium.exe, the game's files, LICENSE, README.txt).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

Name "Ovatium ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Ovatium"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ovatium"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The game's own files (filled in by the build from its list), one list for installing
; and for uninstalling.
!macro GameFiles DO
@NSIS_GAME_FILES@
!macroend
!define Install "!insertmacro InstallOne"
!macro InstallOne NAME
  File "${GAME}\${NAME}"
!macroend
!define Uninstall "!insertmacro UninstallOne"
!macro UninstallOne NAME
  Delete "$INSTDIR\${NAME}"
!macroend

Section "Ovatium"
  SetRegView 64
  SetOutPath "$INSTDIR"
  !insertmacro GameFiles "${Install}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The game reads its files beside itself; started from the Start menu it starts in the
  ; player's Pictures folder, where its snapshots (F12) then go.
  SetShellVarContext current
  SetOutPath "$PICTURES"
  CreateShortCut "$SMPROGRAMS\Ovatium.lnk" "$INSTDIR\ovatium.exe" "" "$INSTDIR\ovatium.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Ovatium"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Ovatium developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ovatium.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; What it installed and nothing else: snapshots and recordings the player made are theirs.
Section "Uninstall"
  SetRegView 64
  !insertmacro GameFiles "${Uninstall}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Ovatium.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
