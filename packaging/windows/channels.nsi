; The installer of channels.exe. The Windows build's `package` target runs makensis on it with
; VERSION (the file version), PRODUCT and PUBLISHER (texts of the program's version record),
; COPYRIGHT (from the copyright file), PROGRAM (the stripped channels.exe), ICON and OUTFILE
; defined.
;
; It puts channels.exe into the game's folder, which the game's own settings name, or into a
; folder of the user's choice when the game is not installed, adds a Start-menu shortcut and
; registers its uninstaller with Windows' installed programs. It only reads the game's
; settings and never touches the game's files. The uninstaller removes exactly what was put
; in place: two files, the shortcut, the registration and, when chosen, the 640x480 setting.
;
; Silent use: setup.exe /S [/640x480] [/D=FOLDER] (/D last, without quotes), and
; channels-uninstall.exe /S.

Unicode true
SetCompressor /SOLID lzma

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh

!define GAME_KEY "Software\Kulvo\Corvale 2000"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Channels"
; Where the Compatibility tab of a program's Properties keeps its settings: one string value
; per program, named by the program's full path, holding the compatibility layers it asks for.
!define LAYERS_KEY "Software\Microsoft\Windows NT\CurrentVersion\AppCompatFlags\Layers"
!define LAYER "640X480"
!define UNINSTALLER "channels-uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; "highest": an administrator (the usual home account) confirms once and may then write into
; a game folder under Program Files; a standard user installs without being asked, into a
; folder of their own. Everything else the installer writes is the user's own: the shortcut,
; the registration and the 640x480 setting live in HKEY_CURRENT_USER and the user's Start menu,
; and the game's settings are read there too. "admin" would make a standard user log on as an
; administrator, and the installer would then read and write that administrator's settings
; instead of the user's.
RequestExecutionLevel highest
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_SMALLDESC
!insertmacro MUI_PAGE_COMPONENTS
; One line each: a continued line would carry its indent into the text.
!define MUI_DIRECTORYPAGE_TEXT_TOP "The viewer belongs in the folder of Corvale 2000, which Setup has chosen when the game is installed. It finds the game and its CD-ROM through the game's settings, so any other folder works as well."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; FindLayer: the offset of ${LAYER} in the layers string on the stack, or -1. Layer names are
; compared without regard to case, as Windows reads them.
!macro FindLayerFunction prefix
  Function ${prefix}FindLayer
    Exch $0
    Push $1
    Push $2
    StrCpy $1 0
    ${Do}
      StrCpy $2 $0 7 $1
      ${If} $2 == ""
        StrCpy $1 -1
        ${Break}
      ${EndIf}
      ${If} $2 == "${LAYER}"
        ${Break}
      ${EndIf}
      IntOp $1 $1 + 1
    ${Loop}
    StrCpy $0 $1
    Pop $2
    Pop $1
    Exch $0
  FunctionEnd
!macroend
!insertmacro FindLayerFunction ""
!insertmacro FindLayerFunction "un."

; AddFileSize FILE: adds the size of FILE in bytes to $R9.
!macro AddFileSize file
  FileOpen $0 "${file}" r
  FileSeek $0 0 END $1
  FileClose $0
  IntOp $R9 $R9 + $1
!macroend

Section "Channel viewer" SecProgram
  SectionIn RO

  ; An earlier installation in another folder is removed first: one installation at a time.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    DetailPrint "Removing the earlier installation in $0"
    ReadRegDWORD $1 HKCU "${UNINSTALL_KEY}" "CreatedFolder"
    ; _?= runs the uninstaller in place and waits for it, which then leaves itself behind.
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    Delete "$0\${UNINSTALLER}"
    ${If} $1 = 1
      RMDir "$0"
    ${EndIf}
  ${EndIf}

  ; A folder made by Setup is removed again with the viewer; the game's folder never is. On an
  ; installation over the last one, what was recorded then still holds.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != $INSTDIR
    ${If} ${FileExists} "$INSTDIR\*.*"
      WriteRegDWORD HKCU "${UNINSTALL_KEY}" "CreatedFolder" 0
    ${Else}
      WriteRegDWORD HKCU "${UNINSTALL_KEY}" "CreatedFolder" 1
    ${EndIf}
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "/oname=channels.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\channels.exe" "" "$INSTDIR\channels.exe" 0 \
    SW_SHOWNORMAL "" "Plays the channels of the Corvale 2000 CD-ROM"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\channels.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, rounded up, of the two files Setup put there.
  StrCpy $R9 1023
  !insertmacro AddFileSize "$INSTDIR\channels.exe"
  !insertmacro AddFileSize "$INSTDIR\${UNINSTALLER}"
  IntOp $R9 $R9 / 1024
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R9
SectionEnd

; Windows switches the screen to 640x480 while the viewer runs, as the Compatibility tab's "Run
; in 640 x 480 screen resolution" does: on a large screen the remote control and the movies
; then fill it. The value is written in the form that tab writes ("~ " and the layers). A value
; the user already has for the program keeps its other layers.
Section /o "Show at 640x480 on large screens" SecLayer
  ReadRegStr $0 HKCU "${LAYERS_KEY}" "$INSTDIR\channels.exe"
  Push $0
  Call FindLayer
  Pop $1
  ${If} $1 = -1
    ${If} $0 == ""
      StrCpy $0 "~"
    ${EndIf}
    WriteRegStr HKCU "${LAYERS_KEY}" "$INSTDIR\channels.exe" "$0 ${LAYER}"
    ; Only a layer Setup added is taken away again.
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "AddedLayer" 1
  ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "channels.exe, a Start-menu shortcut and the uninstaller."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecLayer} "Windows switches the screen to 640x480 while the viewer runs, so that on a large screen the remote control and the movies fill it."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ; /D= sets the folder before this runs; otherwise the game's folder, if it is there.
  ${If} $INSTDIR == ""
    ReadRegStr $0 HKCU "${GAME_KEY}\PATHS" "HOME"
    StrCpy $1 $0 1 -1
    ${If} $1 == "\"
      StrCpy $0 $0 -1
    ${EndIf}
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\*.*"
      StrCpy $INSTDIR $0
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Channels"
    ${EndIf}
  ${EndIf}
  ; /640x480 chooses the 640x480 setting, for silent installations.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/640x480" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecLayer} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "AddedLayer"
  ${If} $0 = 1
    ReadRegStr $0 HKCU "${LAYERS_KEY}" "$INSTDIR\channels.exe"
    Push $0
    Call un.FindLayer
    Pop $1
    ${If} $1 >= 0
      ; The layer and the space before it go; what the user set besides stays.
      StrCpy $4 ""
      IntOp $2 $1 - 1
      ${If} $2 > 0
        StrCpy $4 $0 $2
      ${EndIf}
      IntOp $3 $1 + 7
      StrCpy $5 $0 "" $3
      StrCpy $0 "$4$5"
      ${If} $0 == "~"
      ${OrIf} $0 == ""
        DeleteRegValue HKCU "${LAYERS_KEY}" "$INSTDIR\channels.exe"
      ${Else}
        WriteRegStr HKCU "${LAYERS_KEY}" "$INSTDIR\channels.exe" $0
      ${EndIf}
    ${EndIf}
  ${EndIf}

  ReadRegDWORD $6 HKCU "${UNINSTALL_KEY}" "CreatedFolder"
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\channels.exe"
  Delete "$INSTDIR\${UNINSTALLER}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Only a folder Setup made, and only when nothing else is left in it.
  ${If} $6 = 1
    RMDir "$INSTDIR"
  ${EndIf}
SectionEnd
