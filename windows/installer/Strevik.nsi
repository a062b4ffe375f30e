; The Windows installer: the VST 3 bundle into the folders the format names
; for 64-bit and for 32-bit hosts, the VST 2.4 module of each architecture
; into a folder the user picks (remembered for the next update), an entry in
; Apps & features and an uninstaller that removes what was installed.
; CMakeLists.txt beside this file builds it, with STREVIK_FACTS naming the
; file of the plug-in's characteristics and of the modules to carry.
;
;   setup.exe /S [/VST2DIR64=folder] [/VST2DIR32=folder] [/D=folder of the uninstaller]
;   Uninstall.exe /S

Unicode true
Target amd64-unicode
!include "${STREVIK_FACTS}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${COMPANY} ${PRODUCT}"
; The components chosen, kept beside the registration for the next update.
!define MEMENTO_REGISTRY_ROOT HKLM
!define MEMENTO_REGISTRY_KEY "${UNINSTALL_KEY}"
!include Memento.nsh

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} Setup"
UninstallCaption "${PRODUCT} ${VERSION} Uninstall"
BrandingText "${COMPANY} ${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${COMPANY}\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUnInstDetails show

Var Vst2Folder64
Var Vst2Folder32

;--------------------------------------------------------------------------------
; Pages

!define MUI_ABORTWARNING
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${FINISH_PICTURE}"
!define MUI_COMPONENTSPAGE_SMALLDESC

!define MUI_LICENSEPAGE_TEXT_TOP "${PRODUCT} is free software, licensed under the GNU General Public License."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "You may use, share and change ${PRODUCT} under the terms of the GNU General Public License, version 3 or any later version. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"

!define MUI_COMPONENTSPAGE_TEXT_TOP "Choose the plug-in formats to install, for 64-bit hosts, 32-bit hosts or both. Click Next to continue."
!insertmacro MUI_PAGE_COMPONENTS

Page custom Vst2FoldersPage Vst2FoldersPageLeave

!insertmacro MUI_PAGE_INSTFILES

; The progress page stays, with the list of what went where, until Next.
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_FINISHPAGE_TITLE "${PRODUCT} ${VERSION} is installed"
!define MUI_FINISHPAGE_TEXT "Let your host scan for new plug-ins: ${PRODUCT} by ${COMPANY} is listed among its effects.$\r$\n$\r$\nTo remove ${PRODUCT}, uninstall it from Apps && features.$\r$\n$\r$\nClick Finish to close Setup."
!define MUI_FINISHPAGE_LINK "${PRODUCT_PAGE}"
!define MUI_FINISHPAGE_LINK_LOCATION "${PRODUCT_PAGE}"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "This removes the ${PRODUCT} plug-ins from the folders they were installed into, and the uninstaller from the folder below. Your skins stay. Click Uninstall to start."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The installer's version resource, like the modules'.
VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

;--------------------------------------------------------------------------------
; What each part puts where, and takes away again. Each part installed keeps
; two values beside the registration: <part>Folder, the folder its files went
; into, and <part>FolderMade, the outermost folder around them that the
; install made ("" when the folder was there), so that taking the part away
; removes the folders made for it, and only those, when nothing else is in them.
; The parts: Own (the uninstaller and the licence), Vst3x64 and Vst3x86 (a
; VST 3 bundle in a VST 3 folder), Vst2x64 and Vst2x86 (a VST 2.4 module).

!macro PutOwn FOLDER
    File "/oname=LICENSE.txt" "${LICENSE_FILE}"
    WriteUninstaller "${FOLDER}\Uninstall.exe"
!macroend
!macro TakeOwn FOLDER
    Delete "${FOLDER}\Uninstall.exe"
    Delete "${FOLDER}\LICENSE.txt"
!macroend

!macro PutBundle FOLDER ARCHITECTURE MODULE
    ; Before the bundle, the module was copied by hand as a single file of the bundle's name.
    Delete "${FOLDER}\${PRODUCT}.vst3"
    SetOutPath "${FOLDER}\${PRODUCT}.vst3\Contents\Resources"
    SetOutPath "${FOLDER}\${PRODUCT}.vst3\Contents\${ARCHITECTURE}"
    File "/oname=${PRODUCT}.vst3" "${MODULE}"
!macroend
!macro TakeBundle FOLDER ARCHITECTURE
    Delete "${FOLDER}\${PRODUCT}.vst3\Contents\${ARCHITECTURE}\${PRODUCT}.vst3"
    RMDir "${FOLDER}\${PRODUCT}.vst3\Contents\${ARCHITECTURE}"
    RMDir "${FOLDER}\${PRODUCT}.vst3\Contents\Resources"
    RMDir "${FOLDER}\${PRODUCT}.vst3\Contents"
    RMDir "${FOLDER}\${PRODUCT}.vst3"
!macroend
!macro PutVst3x64 FOLDER
    !insertmacro PutBundle "${FOLDER}" x86_64-win "${MODULE_X86_64}"
!macroend
!macro TakeVst3x64 FOLDER
    !insertmacro TakeBundle "${FOLDER}" x86_64-win
!macroend
!macro PutVst3x86 FOLDER
    !insertmacro PutBundle "${FOLDER}" x86-win "${MODULE_I686}"
!macroend
!macro TakeVst3x86 FOLDER
    !insertmacro TakeBundle "${FOLDER}" x86-win
!macroend

!macro PutVst2x64 FOLDER
    File "/oname=${PRODUCT}.dll" "${MODULE_X86_64}"
!macroend
!macro PutVst2x86 FOLDER
    File "/oname=${PRODUCT}.dll" "${MODULE_I686}"
!macroend
!macro TakeVst2x64 FOLDER
    Delete "${FOLDER}\${PRODUCT}.dll"
!macroend
!macro TakeVst2x86 FOLDER
    Delete "${FOLDER}\${PRODUCT}.dll"
!macroend

; $R1 becomes the folder of the part as installed before, "" when it was not.
!macro InstalledFolder PART
    ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "${PART}Folder"
!macroend

; Sets VARIABLE to the outermost folder around FOLDER, FOLDER included, that
; does not exist, or to "" when FOLDER exists.
!macro OutermostMissingFolder FOLDER VARIABLE
    StrCpy ${VARIABLE} ""
    StrCpy $R9 "${FOLDER}"
    ${DoUntil} $R9 == ""
        ${IfThen} ${FileExists} "$R9\*.*" ${|} ${Break} ${|}
        StrCpy ${VARIABLE} $R9
        ${GetParent} $R9 $R9
    ${Loop}
!macroend

!macro RemovePart PART
    !insertmacro InstalledFolder ${PART}
    ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "${PART}FolderMade"
    !insertmacro Take${PART} $R1
    ${If} $R2 != ""
        StrCpy $R9 $R1
        ${Do}
            RMDir $R9
            ${IfThen} $R9 == $R2 ${|} ${Break} ${|}
            ${GetParent} $R9 $R9
        ${LoopUntil} $R9 == ""
    ${EndIf}
    DeleteRegValue HKLM "${UNINSTALL_KEY}" "${PART}Folder"
    DeleteRegValue HKLM "${UNINSTALL_KEY}" "${PART}FolderMade"
!macroend

!macro RemovePartIfInstalled PART
    !insertmacro InstalledFolder ${PART}
    ${If} $R1 != ""
        !insertmacro RemovePart ${PART}
    ${EndIf}
!macroend

; Installs the part into FOLDER; what an earlier install put into another folder goes.
!macro InstallPart PART FOLDER
    !insertmacro InstalledFolder ${PART}
    ${If} $R1 != "${FOLDER}"
        ${If} $R1 != ""
            !insertmacro RemovePart ${PART}
        ${EndIf}
        !insertmacro OutermostMissingFolder "${FOLDER}" $R2
        WriteRegStr HKLM "${UNINSTALL_KEY}" "${PART}Folder" "${FOLDER}"
        WriteRegStr HKLM "${UNINSTALL_KEY}" "${PART}FolderMade" $R2
    ${EndIf}
    ; A file that cannot be written (a host holding the module open, a folder
    ; without write access) ends the install: a silent one then exits with 2.
    ClearErrors
    SetOutPath "${FOLDER}"
    !insertmacro Put${PART} "${FOLDER}"
    ${If} ${Errors}
        Abort "${PRODUCT} could not be written into ${FOLDER}."
    ${EndIf}
!macroend

;--------------------------------------------------------------------------------
; Sections

Section "-${PRODUCT}" Own
    !insertmacro InstallPart Own $INSTDIR
SectionEnd

${MementoSection} "VST 3, 64-bit" Vst3x64
    !insertmacro InstallPart Vst3x64 "$COMMONFILES64\VST3"
${MementoSectionEnd}

${MementoSection} "VST 3, 32-bit" Vst3x86
    !insertmacro InstallPart Vst3x86 "$COMMONFILES32\VST3"
${MementoSectionEnd}

${MementoSection} "VST 2.4, 64-bit" Vst2x64
    !insertmacro InstallPart Vst2x64 $Vst2Folder64
${MementoSectionEnd}

${MementoSection} "VST 2.4, 32-bit" Vst2x86
    !insertmacro InstallPart Vst2x86 $Vst2Folder32
${MementoSectionEnd}

${MementoSectionDone}

!macro RemoveIfNotChosen PART
    ${IfNot} ${SectionIsSelected} ${${PART}}
        !insertmacro RemovePartIfInstalled ${PART}
    ${EndIf}
!macroend

!macro AddSizeOf SECTION
    ${If} ${SectionIsSelected} ${SECTION}
        SectionGetSize ${SECTION} $1
        IntOp $0 $0 + $1
    ${EndIf}
!macroend

Section "-Registration"
    ; A part an earlier install put in place and not chosen now goes.
    !insertmacro RemoveIfNotChosen Vst2x86
    !insertmacro RemoveIfNotChosen Vst2x64
    !insertmacro RemoveIfNotChosen Vst3x86
    !insertmacro RemoveIfNotChosen Vst3x64

    ; The size in KiB: the chosen parts, the licence and the uninstaller.
    SectionGetSize ${Own} $0
    !insertmacro AddSizeOf ${Vst3x64}
    !insertmacro AddSizeOf ${Vst3x86}
    !insertmacro AddSizeOf ${Vst2x64}
    !insertmacro AddSizeOf ${Vst2x86}
    ${GetSize} "$INSTDIR" "/M=Uninstall.exe /S=0K /G=0" $1 $2 $3
    IntOp $0 $0 + $1

    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" VersionMajor ${VERSION_MAJOR}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" VersionMinor ${VERSION_MINOR}
    WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" URLInfoAbout "${PRODUCT_PAGE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" HelpLink "mailto:${EMAIL}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\Uninstall.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${Vst3x64} "The VST 3 plug-in for 64-bit hosts, in $COMMONFILES64\VST3"
    !insertmacro MUI_DESCRIPTION_TEXT ${Vst3x86} "The VST 3 plug-in for 32-bit hosts, in $COMMONFILES32\VST3"
    !insertmacro MUI_DESCRIPTION_TEXT ${Vst2x64} "The VST 2.4 plug-in for 64-bit hosts, in the folder you choose next"
    !insertmacro MUI_DESCRIPTION_TEXT ${Vst2x86} "The VST 2.4 plug-in for 32-bit hosts, in the folder you choose next"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; The parts in the reverse order of their install, so that a folder made for
; two of them goes with the one that made it, after the other.
Section "Uninstall"
    !insertmacro RemovePartIfInstalled Vst2x86
    !insertmacro RemovePartIfInstalled Vst2x64
    !insertmacro RemovePartIfInstalled Vst3x86
    !insertmacro RemovePartIfInstalled Vst3x64
    !insertmacro RemovePartIfInstalled Own
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

;--------------------------------------------------------------------------------
; The VST 2.4 folders: from the command line, else those of the last install,
; else the folders VST 2.4 hosts commonly search.

; The value of the command-line option OPTION (as "/NAME="), written
; /NAME=folder, /NAME="folder" or "/NAME=folder"; the error flag when absent.
!macro OptionValue OPTION RESULT
    Push "${OPTION}"
    Call OptionValue
    Pop ${RESULT}
!macroend

Function OptionValue
    Exch $0 ; the option
    Push $1 ; the command line
    Push $2 ; where the option starts, then its value
    Push $3
    Push $4
    ${GetParameters} $1
    StrLen $3 $0
    StrCpy $2 0
    ClearErrors
    ${Do}
        StrCpy $4 $1 $3 $2
        ${If} $4 == ""
            SetErrors
            StrCpy $0 ""
            ${Break}
        ${EndIf}
        ${If} $4 == $0
            ; The quote that closes the value: one before the option, or one that opens the value.
            IntOp $4 $2 - 1
            StrCpy $4 $1 1 $4
            IntOp $2 $2 + $3
            ${If} $2 == $3
            ${OrIf} $4 != '"'
                StrCpy $4 $1 1 $2
                ${If} $4 == '"'
                    IntOp $2 $2 + 1
                ${Else}
                    StrCpy $4 " "
                ${EndIf}
            ${EndIf}
            StrCpy $0 $1 "" $2
            StrCpy $3 0
            ${Do}
                StrCpy $2 $0 1 $3
                ${IfThen} $2 == "" ${|} ${Break} ${|}
                ${IfThen} $2 == $4 ${|} ${Break} ${|}
                IntOp $3 $3 + 1
            ${Loop}
            StrCpy $0 $0 $3
            ${Break}
        ${EndIf}
        IntOp $2 $2 + 1
    ${Loop}
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

!macro ChooseVst2Folder VARIABLE ID OPTION DEFAULT
    !insertmacro OptionValue "${OPTION}" ${VARIABLE}
    ${If} ${Errors}
        ReadRegStr ${VARIABLE} HKLM "${UNINSTALL_KEY}" "${ID}Folder"
        ${If} ${VARIABLE} == ""
            StrCpy ${VARIABLE} "${DEFAULT}"
        ${EndIf}
    ${EndIf}
!macroend

Function .onInit
    ${MementoSectionRestore}
    !insertmacro ChooseVst2Folder $Vst2Folder64 Vst2x64 "/VST2DIR64=" "$PROGRAMFILES64\VSTPlugins"
    !insertmacro ChooseVst2Folder $Vst2Folder32 Vst2x86 "/VST2DIR32=" "$PROGRAMFILES32\VSTPlugins"
FunctionEnd

Function .onInstSuccess
    ${MementoSectionSave}
FunctionEnd

;--------------------------------------------------------------------------------
; The page of the VST 2.4 folders, one row for each chosen VST 2.4 component.

Var Vst2Field64
Var Vst2Field32

!macro Vst2FolderRow TOP SECTION LABEL FOLDER FIELD BROWSE
    ${NSD_CreateGroupBox} 0 ${TOP}u 100% 38u "${LABEL}"
    Pop $0
    IntOp $1 ${TOP} + 15
    ${NSD_CreateDirRequest} 10u $1u -80u 13u "${FOLDER}"
    Pop ${FIELD}
    IntOp $1 $1 - 1
    ${NSD_CreateBrowseButton} -64u $1u 54u 15u "$(^BrowseBtn)"
    Pop $0
    ${NSD_OnClick} $0 ${BROWSE}
    ${IfNot} ${SectionIsSelected} ${SECTION}
        EnableWindow ${FIELD} 0
        EnableWindow $0 0
    ${EndIf}
!macroend

Function Vst2FoldersPage
    ${IfNot} ${SectionIsSelected} ${Vst2x64}
    ${AndIfNot} ${SectionIsSelected} ${Vst2x86}
        Abort
    ${EndIf}
    !insertmacro MUI_HEADER_TEXT "Choose VST 2.4 Folders" "Choose where your VST 2.4 hosts look for ${PRODUCT}."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 30u "Setup puts ${PRODUCT}.dll into these folders. If your host does not search a folder yet, add it to the host's VST 2.4 plug-in folders. The next update keeps the folders you choose."
    Pop $0
    !insertmacro Vst2FolderRow 36 ${Vst2x64} "Folder for 64-bit hosts" $Vst2Folder64 $Vst2Field64 BrowseVst2Folder64
    !insertmacro Vst2FolderRow 82 ${Vst2x86} "Folder for 32-bit hosts" $Vst2Folder32 $Vst2Field32 BrowseVst2Folder32
    nsDialogs::Show
FunctionEnd

!macro BrowseVst2Folder FIELD TITLE
    ${NSD_GetText} ${FIELD} $0
    nsDialogs::SelectFolderDialog "${TITLE}" $0
    Pop $0
    ${If} $0 != error
        ${NSD_SetText} ${FIELD} $0
    ${EndIf}
!macroend

Function BrowseVst2Folder64
    !insertmacro BrowseVst2Folder $Vst2Field64 "Choose the VST 2.4 folder for 64-bit hosts"
FunctionEnd

Function BrowseVst2Folder32
    !insertmacro BrowseVst2Folder $Vst2Field32 "Choose the VST 2.4 folder for 32-bit hosts"
FunctionEnd

Function Vst2FoldersPageLeave
    ${NSD_GetText} $Vst2Field64 $Vst2Folder64
    ${NSD_GetText} $Vst2Field32 $Vst2Folder32
    ${If} $Vst2Folder64 == ""
    ${OrIf} $Vst2Folder32 == ""
        MessageBox MB_ICONEXCLAMATION|MB_OK "Choose a folder for each VST 2.4 component."
        Abort
    ${EndIf}
FunctionEnd
