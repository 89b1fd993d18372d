select 'a;b' as x/ select 2 as y/
