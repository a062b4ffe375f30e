// Layout of the VST 2.4 program (.fxp) and bank (.fxb) files, which FST
// leaves out. A bank holding one opaque chunk has a 160-byte header: eight
// big-endian 32-bit fields, 124 reserved bytes, then the chunk size at
// offset 156 and the chunk itself at offset 160.
#pragma once

enum
{
    cMagic           = 0x43636e4b, // 'CcnK'
    fMagic           = 0x4678436b, // 'FxCk'
    bankMagic        = 0x4678426b, // 'FxBk'
    chunkPresetMagic = 0x46504368, // 'FPCh'
    chunkBankMagic   = 0x46424368  // 'FBCh'
};

struct fxProgram
{
    int chunkMagic;
    int byteSize;
    int fxMagic;
    int version;
    int fxID;
    int fxVersion;
    int numParams;
    char prgName[28];

    union
    {
        float params[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    int chunkMagic;
    int byteSize;
    int fxMagic;
    int version;
    int fxID;
    int fxVersion;
    int numPrograms;
    int currentProgram;
    char future[124];

    union
    {
        fxProgram programs[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "the bank fields are 32-bit");
