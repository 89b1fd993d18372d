// Holds the shared precompiled Qt headers; the targets of the project reuse them.
int main()
{
    return 0;
}
