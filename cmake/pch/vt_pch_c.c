/* Gives the shared precompiled-header targets a C part for the libraries that hold C sources. */
int vt_pch_c_unit(void);
int vt_pch_c_unit(void)
{
    return 0;
}
