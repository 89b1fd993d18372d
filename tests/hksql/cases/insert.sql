select 1 as a, 'x' as b, 'y' as c;
select 2 as a, 'say "hi"' as b, NULL as c;
